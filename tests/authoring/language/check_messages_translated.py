#!/usr/bin/env python3
"""Fails when a message of zorvi has no French translation in po/fr.po, or a translation whose
placeholders differ from its message's, or po/fr.po keeps a message that zorvi no longer has.
The messages are what xgettext finds in tr(), trPlural() and toTranslate() under src/authoring,
and the core's texts that zorvi writes out: the verdict rules, the PNG decoder's and the content
writer's results.
Usage: check_messages_translated.py ROOT [--template] (--template prints the messages as a .pot)"""
import pathlib
import re
import subprocess
import sys

root = pathlib.Path(sys.argv[1])
sources = sorted(str(p) for p in (root / "src" / "authoring").rglob("*") if p.suffix in (".cpp", ".h"))
common = ["xgettext", "--language=C++", "--from-code=UTF-8", "--no-wrap", "--omit-header", "-o", "-"]
template = subprocess.run([*common, "-k", "-ktr", "-ktrPlural:1,2", "-ktoTranslate", *sources],
                          check=True, capture_output=True, text=True).stdout
core = root / "src" / "core"
template += "\n" + subprocess.run([*common, "-k", "-kdecided:2", str(core / "answers" / "verdict.cpp")],
                           check=True, capture_output=True, text=True).stdout
for results in (core / "pictures" / "png_decoder.cpp", core / "content" / "content_writer.cpp"):
    template += "\n" + subprocess.run([*common, "--extract-all", str(results)], check=True, capture_output=True,
                                      text=True).stdout
if sys.argv[2:] == ["--template"]:
    print(re.sub(r'(#:[^\n]*\n)+msgid ""\nmsgstr ""\n', "", template))
    sys.exit(0)


def entries(text):
    """(msgid, msgid_plural, [msgstr...], fuzzy, where) of each entry of a .po text."""
    found = []
    for block in re.split(r"\n\s*\n", text.strip()):
        fields = {}
        current = None
        fuzzy = False
        where = ""
        for line in block.splitlines():
            if line.startswith("#,") and "fuzzy" in line:
                fuzzy = True
            elif line.startswith("#:"):
                where = where or line[2:].strip()
            elif line.startswith("#~"):
                current = None
            elif line.startswith("#"):
                continue
            elif line.startswith('"'):
                if current is not None:
                    fields[current] += eval(line)
            else:
                name, _, value = line.partition(" ")
                current = name
                fields[name] = eval(value)
        if "msgid" in fields:
            strings = [fields[k] for k in sorted(fields) if k.startswith("msgstr")]
            found.append((fields["msgid"], fields.get("msgid_plural"), strings, fuzzy, where))
    return found


placeholder = re.compile(r"\{[1-9]?\}")


def placeholders(text):
    """The values a text shows: {} counted in order, {N} by number."""
    shown = []
    nextValue = 1
    for mark in placeholder.findall(text):
        if mark == "{}":
            shown.append(nextValue)
            nextValue += 1
        else:
            shown.append(int(mark[1]))
    return sorted(shown)


french = {e[0]: e for e in entries((root / "po" / "fr.po").read_text(encoding="utf-8")) if e[0]}
faults = []
messages = [e for e in entries(template) if e[0]]  # an empty text is no message
for msgid, plural, _, _, where in messages:
    entry = french.get(msgid)
    if entry is None or entry[3] or not entry[2] or any(not s for s in entry[2]):
        faults.append(f"{where}: no French for {msgid!r}")
        continue
    if (plural is None) != (entry[1] is None):
        faults.append(f"{where}: {msgid!r} has a plural in one of the code and po/fr.po only")
        continue
    for translation in entry[2]:
        if placeholders(translation) != placeholders(plural or msgid):
            faults.append(f"{where}: the French of {msgid!r} shows other values: {translation!r}")
used = {e[0] for e in messages}
for msgid in french:
    if msgid not in used:
        faults.append(f"po/fr.po: {msgid!r} is a message zorvi no longer has")
for fault in faults:
    print(fault)
print(f"{len(faults)} message(s) without their French")
sys.exit(1 if faults else 0)
