#!/usr/bin/env python3
"""Every example as a SCORM package of both versions: read back with Python's own ZIP reader, the
files the version requires beside the manifest, which names the quiz and its page and validates
with xmllint against the schema files the package carries; a manifest that breaks the schema
does not. Usage: check_packages.py ZORVI EXAMPLES_FOLDER"""
import pathlib
import re
import shutil
import subprocess
import sys
import tempfile
import zipfile

zorvi, examples = sys.argv[1], pathlib.Path(sys.argv[2])
here = pathlib.Path(__file__).resolve().parent
SCHEMAS = {
    "1.2": {"adlcp_rootv1p2.xsd", "ims_xml.xsd", "imscp_rootv1p1p2.xsd", "imsmd_rootv1p2p1.xsd"},
    "2004": {"adlcp_v1p3.xsd", "adlnav_v1p3.xsd", "adlseq_v1p3.xsd", "imscp_v1p1.xsd", "imsss_v1p0.xsd", "xml.xsd",
             "datatypes.dtd", "XMLSchema.dtd", "imsss_v1p0auxresource.xsd", "imsss_v1p0control.xsd",
             "imsss_v1p0delivery.xsd", "imsss_v1p0limit.xsd", "imsss_v1p0objective.xsd", "imsss_v1p0random.xsd",
             "imsss_v1p0rollup.xsd", "imsss_v1p0seqrule.xsd", "imsss_v1p0util.xsd"},
}
WRAPPERS = {"1.2": "scorm12_manifest.xsd", "2004": "scorm2004_manifest.xsd"}
faults = []
passed = 0


def validates(folder: pathlib.Path, version: str) -> bool:
    shutil.copy(here / WRAPPERS[version], folder / "wrapper.xsd")
    done = subprocess.run(["xmllint", "--noout", "--schema", "wrapper.xsd", "imsmanifest.xml"], cwd=folder,
                          capture_output=True, text=True)
    return done.returncode == 0 and "imsmanifest.xml validates" in done.stderr


def check(description: pathlib.Path, version: str, work: pathlib.Path, mastery: bool = False) -> None:
    global passed
    name = description.stem
    package = work / f"{name}-{version}.zip"
    done = subprocess.run([zorvi, "scorm", str(description), "-o", str(package), "--version", version],
                          capture_output=True, text=True, env={"LC_ALL": "C", "PATH": "/usr/bin:/bin"})
    if done.returncode != 0:
        faults.append(f"{name} {version}: zorvi scorm failed: {done.stderr}")
        return
    folder = work / f"{name}-{version}"
    with zipfile.ZipFile(package) as archive:
        if archive.testzip() is not None:
            faults.append(f"{name} {version}: a damaged entry")
        archive.extractall(folder)
        names = set(archive.namelist())
    if names != {"imsmanifest.xml", f"{name}.html"} | SCHEMAS[version]:
        faults.append(f"{name} {version}: the package holds {sorted(names)}")
    manifest = (folder / "imsmanifest.xml").read_text(encoding="utf-8")
    title = re.search(r"^title = \"(.*)\"$", description.read_text(encoding="utf-8"), re.M).group(1)
    expected = [f"identifier=\"zorvi-{name}\"", f"<title>{title.replace('&', '&amp;')}</title>",
                f"href=\"{name}.html\"", "<schemaversion>" + ("1.2" if version == "1.2" else "2004 4th Edition")]
    if mastery and version == "1.2":
        expected.append("<adlcp:masteryscore>80</adlcp:masteryscore>")
    for text in expected:
        if text not in manifest:
            faults.append(f"{name} {version}: the manifest lacks {text}")
    if '"platform":true' not in (folder / f"{name}.html").read_text(encoding="utf-8"):
        faults.append(f"{name} {version}: the page's platform side is off")
    if not validates(folder, version):
        faults.append(f"{name} {version}: the manifest does not validate")
    # The same manifest with an element misspelt must fail: the schema is really applied.
    (folder / "imsmanifest.xml").write_text(manifest.replace("<organizations default", "<organisations default")
                                            .replace("</organizations>", "</organisations>"), encoding="utf-8")
    if validates(folder, version):
        faults.append(f"{name} {version}: a broken manifest validates")
    passed += 1


with tempfile.TemporaryDirectory() as scratch:
    work = pathlib.Path(scratch)
    for description in sorted(examples.glob("*/*.toml")):
        for version in ("1.2", "2004"):
            copy = work / description.parent.name
            if not copy.exists():
                shutil.copytree(description.parent, copy)
            check(copy / description.name, version, work)
    mastered = work / "capitales" / "maitrise.toml"
    source = (work / "capitales" / "capitales.toml").read_text(encoding="utf-8")
    mastered.write_text(source.replace("[[question]]", "mastery = 80\n\n[[question]]", 1), encoding="utf-8")
    for version in ("1.2", "2004"):
        check(mastered, version, work, mastery=True)
    # 80 answers of 52 letters and 79 line ends: more than SCORM 1.2 keeps of a pupil's progress, which zorvi check
    # and zorvi scorm say; SCORM 2004 keeps them.
    long = work / "long" / "long.toml"
    long.parent.mkdir()
    long.write_text('title = "Longues réponses"\n' + "".join(
        f'[[question]]\nprompt = "Q{n}"\nanswer = "{chr(65 + n % 26) * 52}"\n' for n in range(80)), encoding="utf-8")
    said = {}
    for command in (["check"], ["scorm", "--version", "1.2"], ["scorm", "--version", "2004"]):
        done = subprocess.run([zorvi, command[0], str(long), *command[1:]], capture_output=True, text=True,
                              env={"LC_ALL": "C", "PATH": "/usr/bin:/bin"})
        said[" ".join(command)] = "4239 characters, more than the 4096 that SCORM 1.2 keeps" in done.stderr
    if said != {"check": True, "scorm --version 1.2": True, "scorm --version 2004": False}:
        faults.append(f"the warnings of a quiz whose progress does not fit SCORM 1.2: {said}")

for fault in faults:
    print(fault)
print(f"{passed} passed, {len(faults)} failed")
sys.exit(1 if faults or passed == 0 else 0)
