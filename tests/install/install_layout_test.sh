#!/bin/bash
# `cmake --install` into a DESTDIR: every installed file with its mode, as the table says for
# the packages the build makes; nothing installed that names the build tree; and the installed
# programs run from there.
# Usage: install_layout_test.sh BUILD_DIR LAYOUT_TABLE PACKAGES (the build's, with commas)
set -u
BUILD=$1
TABLE=$2
PACKAGES=$3
source "$(dirname "$0")/install_layout.sh"
source "$(dirname "$0")/../support/script_checks.sh"

prefix=/usr
DESTDIR=$WORK/root cmake --install "$BUILD" --prefix "$prefix" >"$WORK/install.log" 2>&1 ||
  fail "cmake --install: $(cat "$WORK/install.log")"
root=$WORK/root$prefix

if ! diff -u <(expected_files "$TABLE" "$PACKAGES") <(list_files "$root") >"$WORK/layout.diff"; then
  fail "the installed files differ from the table (- expected, + installed):"
  cat "$WORK/layout.diff" >&2
fi

# A program that reads a file of the build tree at run time would break once that is gone.
named=$(grep -rlF "$(cd "$BUILD" && pwd -P)" "$root")
[ -z "$named" ] || fail "installed files that name the build tree: $named"

# Each document's links to other files reach an installed file (web addresses and anchors in
# the same document aside).
for document in $(find "$root/share/doc" -name '*.md'); do
  for target in $(grep -oE '\]\([^)#]+' "$document" | sed 's/^](//' | grep -v '^[a-z]*://'); do
    [ -e "$(dirname "$document")/$target" ] ||
      fail "${document#"$root"/}: its link to $target reaches no installed file"
  done
done

for program in crossing bootdump; do
  out=$(env -i PATH=/usr/bin:/bin "$root/bin/$program" --version 2>&1) ||
    fail "$program --version from the install failed: $out"
  [[ $out == "$program (crossing-tools) "* ]] || fail "$program --version from the install: $out"
done

finish "install layout: $(list_files "$root" | wc -l) files as the table says"
