"""The memory zorvi's commands take on hostile inputs, made here, run by scripts/bench: the peak
resident size of each command (/usr/bin/time -v), against the goal of 300 MB for any input.

Usage: /usr/bin/python3 tests/bench/memory_bench.py BUILD_DIR WORK_DIR
"""

from __future__ import annotations

import re
import shutil
import struct
import subprocess
import sys
from pathlib import Path

GOAL_MB = 300
WAV_BYTES = 99_000_000


def write_inputs(work: Path) -> None:
    work.mkdir(parents=True, exist_ok=True)
    wav = work / "big.wav"
    if not wav.exists() or wav.stat().st_size != WAV_BYTES + 44:
        header = (b"RIFF" + struct.pack("<I", 36 + WAV_BYTES) + b"WAVE" + b"fmt " +
                  struct.pack("<IHHIIHH", 16, 1, 1, 22050, 44100, 2, 16) + b"data" + struct.pack("<I", WAV_BYTES))
        with wav.open("wb") as out:
            out.write(header)
            out.write(b"\x01\x02" * (WAV_BYTES // 2))
    (work / "wav.toml").write_text('title = "Son"\nlayout = "audio"\n[[question]]\nanswer = "la"\n'
                                   'media = "big.wav"\n')
    # Descriptions of many keys: 16 MB (refused by its size) and just under 2 MB (read).
    for name, size in (("keys16.toml", 16_000_000), ("keys2.toml", 2_000_000)):
        lines, total, i = ['title = "T"'], 0, 0
        while total < size - 100:
            line = f'k{i} = [1, 2, 3, "abc", {{x = 1}}]'
            lines.append(line)
            total += len(line) + 1
            i += 1
        (work / name).write_text("\n".join(lines) + '\n[[question]]\nanswer = "a"\n')
    (work / "deep-key.toml").write_text("a." * 150_000 + "b = 1\n")
    (work / "deep-table.toml").write_text('title = "T"\n[' + "t." * 150_000 + "t]\n")


def peak_megabytes(command: list[str]) -> float:
    ran = subprocess.run(["/usr/bin/time", "-v", *command], stdout=subprocess.DEVNULL, stderr=subprocess.PIPE,
                         text=True)
    found = re.search(r"Maximum resident set size \(kbytes\): (\d+)", ran.stderr)
    return int(found.group(1)) / 1000 if found else float("nan")


def main() -> int:
    build, work = Path(sys.argv[1]), Path(sys.argv[2])
    zorvi = str(build / "src" / "authoring" / "zorvi")
    write_inputs(work)
    shutil.rmtree(work / "unpacked", ignore_errors=True)
    subprocess.run([zorvi, "build", str(work / "wav.toml"), "-o", str(work / "wav.exe")], check=True,
                   stdout=subprocess.DEVNULL)
    cases = [
        ("html of a 99 MB WAV", ["html", "wav.toml", "-o", "wav.html"]),
        ("build of a 99 MB WAV", ["build", "wav.toml", "-o", "wav.exe"]),
        ("check of a 99 MB WAV", ["check", "wav.toml"]),
        ("unpack of its program", ["unpack", "wav.exe", "-o", "unpacked"]),
        ("check of 2 MB of keys", ["check", "keys2.toml"]),
        ("build of 2 MB of keys", ["build", "keys2.toml", "-o", "keys2.exe"]),
        ("check of 16 MB of keys (refused)", ["check", "keys16.toml"]),
        ("check of a key of 150,000 parts", ["check", "deep-key.toml"]),
        ("check of a table of 150,000 parts", ["check", "deep-table.toml"]),
    ]
    print(f"\n{'zorvi on a hostile input':44} {'peak memory':>12}  goal")
    met = True
    for label, arguments in cases:
        command = [zorvi, *[str(work / a) if a.endswith((".toml", ".exe", ".html")) or a == "unpacked" else a
                            for a in arguments]]
        peak = peak_megabytes(command)
        reached = peak <= GOAL_MB
        met = met and reached
        print(f"{label:44} {peak:9.1f} MB  <= {GOAL_MB} MB {'met' if reached else 'MISSED'}")
    return 0 if met else 1


if __name__ == "__main__":
    sys.exit(main())
