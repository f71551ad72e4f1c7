#!/bin/sh
# zorvi.exe under Wine against the native zorvi: every example builds to the same bytes, and
# unpacks to the same files, a class's answers give the same report, the SCORM package holds
# the same files, and the atelier's page is the same. Run by ctest in the Wine session that scripts/test starts.
# Usage: windows_zorvi_test.sh NATIVE_ZORVI WINDOWS_ZORVI_EXE EXAMPLES_FOLDER
set -eu
native=$1
windows=$2
examples=$3
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

failures=0
passed=0
for description in "$examples"/*/*.toml; do
  name=$(basename "$description" .toml)
  copy="$work/$name"
  cp -r "$(dirname "$description")" "$copy"
  # Relative names: Wine maps the working directory, so both tools read the same files.
  (cd "$copy" && "$native" build "$name.toml" -o native.exe >/dev/null &&
    wine "$windows" build "$name.toml" -o windows.exe >/dev/null &&
    "$native" unpack native.exe -o native-unpacked >/dev/null &&
    wine "$windows" unpack native.exe -o windows-unpacked >/dev/null) || {
    echo "$name: a build or unpack failed"
    failures=$((failures + 1))
    continue
  }
  if cmp -s "$copy/native.exe" "$copy/windows.exe" && diff -r "$copy/native-unpacked" "$copy/windows-unpacked" >/dev/null
  then
    passed=$((passed + 1))
  else
    echo "$name: zorvi.exe wrote other bytes than zorvi"
    failures=$((failures + 1))
  fi
done
# The class report: the same page and table from both; zorvi.exe, which has no workbook, says so
# in its help and writes the CSV file in its place.
class="$work/class"
mkdir -p "$class/6B/Camille"
cp "$examples/capitales/capitales.toml" "$class/"
printf 'Paris\r\nRmoe\r\n\r\nBerlni\r\n' >"$class/6B/Camille/capitales.txt"
printf 'Paris\r\nRome\r\nMadrid\r\n' >"$class/6B/capitales - Léo.txt"
printf 'x\000y' >"$class/6B/capitales - Tom.txt"
if (cd "$class" && "$native" results capitales.toml 6B -o native --csv native/capitales-resultats.csv >/dev/null &&
    wine "$windows" results capitales.toml 6B -o windows >/dev/null) &&
  cmp -s "$class/native/capitales-resultats.html" "$class/windows/capitales-resultats.html" &&
  cmp -s "$class/native/capitales-resultats.csv" "$class/windows/capitales-resultats.csv" &&
  [ -e "$class/native/capitales-resultats.xlsx" ] && [ ! -e "$class/windows/capitales-resultats.xlsx" ] &&
  wine "$windows" results --help | grep -q "built without libxlsxwriter"
then
  passed=$((passed + 1))
else
  echo "results: zorvi.exe wrote another report than zorvi"
  failures=$((failures + 1))
fi

# The SCORM package: the same files from both, whatever the dates inside the archives.
scorm="$work/scorm"
mkdir -p "$scorm"
cp "$examples/capitales/capitales.toml" "$scorm/"
if (cd "$scorm" && "$native" scorm capitales.toml -o native.zip >/dev/null &&
    wine "$windows" scorm capitales.toml -o windows.zip >/dev/null &&
    /usr/bin/python3 -m zipfile -e native.zip native && /usr/bin/python3 -m zipfile -e windows.zip windows) &&
  diff -r "$scorm/native" "$scorm/windows" >/dev/null
then
  passed=$((passed + 1))
else
  echo "scorm: zorvi.exe wrote another package than zorvi"
  failures=$((failures + 1))
fi

# L'atelier: the same page, its module included, from both.
atelier="$work/atelier"
mkdir -p "$atelier"
if (cd "$atelier" && "$native" atelier -o native.html >/dev/null && wine "$windows" atelier >/dev/null) &&
  cmp -s "$atelier/native.html" "$atelier/zorvi-atelier.html"
then
  passed=$((passed + 1))
else
  echo "atelier: zorvi.exe wrote another page than zorvi"
  failures=$((failures + 1))
fi

version=$(wine "$windows" --version | tr -d '\r')
[ "$version" = "$("$native" --version)" ] || { echo "zorvi.exe --version says \"$version\""; failures=$((failures + 1)); }
echo "$passed passed, $failures failed"
[ "$failures" -eq 0 ] && [ "$passed" -gt 0 ]
