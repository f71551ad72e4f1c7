#!/bin/sh
# zorvi.exe under Wine against the native zorvi: every example builds to the same bytes, and
# unpacks to the same files. Run by ctest in the Wine session that scripts/test starts.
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
version=$(wine "$windows" --version | tr -d '\r')
[ "$version" = "$("$native" --version)" ] || { echo "zorvi.exe --version says \"$version\""; failures=$((failures + 1)); }
echo "$passed passed, $failures failed"
[ "$failures" -eq 0 ] && [ "$passed" -gt 0 ]
