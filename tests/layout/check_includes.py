#!/usr/bin/env python3
"""Fails when a source file includes across the layout's one-way lines: the core includes nothing of
a platform, the player or the authoring tool; the player and the authoring tool include the core
and themselves only; inside the core and inside the authoring tool, each module includes only the
modules below it. Usage: check_includes.py SRC_DIR"""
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
# The modules of a top folder, lowest first: a module includes its own files and the modules of
# the levels before its own, never a later level nor another module of its own level. "" is the
# files at the top of the folder (core/quiz_facts.h).
levels = {
    "core": [("",), ("content", "pictures", "text"), ("answers",), ("panel",), ("game",)],
    "authoring": [("language",), ("files",), ("pe", "description", "pictures"), ("packing", "archive"), ("html",),
                  ("results", "scorm"), ("cli", "atelier")],
}
platformHeaders = re.compile(r"^(windows|winuser|wingdi|ole2|olectl|ocidl|wmp|shellapi|commctrl)\.h$", re.I)
include = re.compile(r'^\s*#\s*include\s*([<"])([^>"]+)[>"]', re.M)


def moduleOf(parts):
    """The module of a path given as its parts from src/: its folder under the top one, or ""."""
    return parts[1] if len(parts) > 2 else ""


def levelOf(top, module):
    for level, modules in enumerate(levels[top]):
        if module in modules:
            return level
    return None


def orderFault(path, parts, name):
    top, module = parts[0], moduleOf(parts)
    included = name.split("/")
    if top not in levels or included[0] != top:
        return None
    other = moduleOf(included)
    if other == module:
        return None
    own, theirs = levelOf(top, module), levelOf(top, other)
    if own is None:
        return f"{path}: {top}/{module} has no place in check_includes.py's order of {top}/"
    if theirs is None:
        return f"{path}: includes \"{name}\", of {top}/{other}, which has no place in the order of {top}/"
    if theirs >= own:
        return f"{path}: includes \"{name}\": {top}/{module} may include only the modules below it, not {top}/{other}"
    return None


src = pathlib.Path(sys.argv[1])
faults = []
for path in sorted(src.rglob("*")):
    if path.suffix not in (".h", ".cpp", ".c", ".inc"):
        continue
    parts = path.relative_to(src).parts
    top = parts[0]
    for quote, name in include.findall(path.read_text(encoding="utf-8", errors="replace")):
        if quote == '"' and not name.startswith(allowed[top]):
            faults.append(f"{path}: includes \"{name}\", outside what {top}/ may include")
        if quote == '"':
            fault = orderFault(path, parts, name)
            if fault:
                faults.append(fault)
        if top == "core" and quote == "<" and platformHeaders.match(name):
            faults.append(f"{path}: includes <{name}>, a platform header")
for fault in faults:
    print(fault)
print(f"{len(faults)} include(s) across the layout's lines")
sys.exit(1 if faults else 0)
