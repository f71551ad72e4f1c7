#!/usr/bin/env python3
"""Checks that a Windows program stands alone: x86-64, the expected subsystem, and imports from
the system's own DLLs only (no libstdc++, libgcc or winpthread DLL to ship beside it).

Usage: check_executable.py PROGRAM.exe gui|console
"""
import sys

import pefile

SYSTEM_DLLS = {
    "advapi32.dll", "comctl32.dll", "comdlg32.dll", "gdi32.dll", "kernel32.dll", "msvcrt.dll",
    "ole32.dll", "oleaut32.dll", "shell32.dll", "user32.dll", "uuid.dll", "winspool.drv",
}
SUBSYSTEMS = {"gui": 2, "console": 3}
AMD64 = 0x8664


def problems(path: str, subsystem: str) -> list[str]:
    pe = pefile.PE(path)
    found = []
    if pe.FILE_HEADER.Machine != AMD64:
        found.append(f"machine {pe.FILE_HEADER.Machine:#x}, not x86-64")
    if pe.OPTIONAL_HEADER.Subsystem != SUBSYSTEMS[subsystem]:
        found.append(f"subsystem {pe.OPTIONAL_HEADER.Subsystem}, not {subsystem}")
    imported = [entry.dll.decode().lower() for entry in getattr(pe, "DIRECTORY_ENTRY_IMPORT", [])]
    found += [f"imports {dll}, which is not part of Windows" for dll in imported
              if dll not in SYSTEM_DLLS and not dll.startswith("api-ms-win-")]
    return found


def main() -> int:
    path, subsystem = sys.argv[1], sys.argv[2]
    found = problems(path, subsystem)
    for problem in found:
        print(f"{path}: {problem}")
    if not found:
        print(f"{path}: stands alone")
    return 1 if found else 0


if __name__ == "__main__":
    sys.exit(main())
