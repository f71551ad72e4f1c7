#!/usr/bin/env python3
"""Fails when a source file includes across the layout's one-way lines: the core includes nothing of
a platform, the player or the authoring tool; the player and the authoring tool include the core
and themselves only. Usage: check_includes.py SRC_DIR"""
import pathlib
import re
import sys

# What each top folder of src/ may include from src/; None: any system header too.
allowed = {
    "core": ("core/",),
    "player": ("core/", "player/"),
    "authoring": ("core/", "authoring/"),
    "tools": ("core/",),
}
platformHeaders = re.compile(r"^(windows|winuser|wingdi|ole2|olectl|ocidl|wmp|shellapi|commctrl)\.h$", re.I)
include = re.compile(r'^\s*#\s*include\s*([<"])([^>"]+)[>"]', re.M)

src = pathlib.Path(sys.argv[1])
faults = []
for path in sorted(src.rglob("*")):
    if path.suffix not in (".h", ".cpp", ".c", ".inc"):
        continue
    top = path.relative_to(src).parts[0]
    for quote, name in include.findall(path.read_text(encoding="utf-8", errors="replace")):
        if quote == '"' and not name.startswith(allowed[top]):
            faults.append(f"{path}: includes \"{name}\", outside what {top}/ may include")
        if top == "core" and quote == "<" and platformHeaders.match(name):
            faults.append(f"{path}: includes <{name}>, a platform header")
for fault in faults:
    print(fault)
print(f"{len(faults)} include(s) across the layout's lines")
sys.exit(1 if faults else 0)
