#!/bin/bash
# The Debian packages that CPack wrote: their control fields, their files and modes as the
# layout table says (unpacked with dpkg -x into a scratch root), and what they hold run from
# that root: the programs' --version and --help, the Java library from a Java program, crossing
# on SUMO with the SUMO package beside the programs' and without it, or refused as not built
# where the build made no SUMO package.
# Usage: package_test.sh PACKAGES_DIR VERSION LAYOUT_TABLE JAVA INSTALLED_FACHADA_JAVA
#          BUILT_PACKAGES (with commas) HOMEPAGE
set -u
PACKAGES=$1
VERSION=$2
TABLE=$3
JAVA=$4
JAVA_PROGRAM=$5
IFS=, read -ra built_packages <<<"$6"
HOMEPAGE=${7:-}
source "$(dirname "$0")/install_layout.sh"
source "$(dirname "$0")/../support/script_checks.sh"

tools=$PACKAGES/crossing-tools_${VERSION}_amd64.deb
sumo=$PACKAGES/crossing-tools-sumo_${VERSION}_amd64.deb
debs=()
for package in "${built_packages[@]}"; do debs+=("$PACKAGES/${package}_${VERSION}_amd64.deb"); done
# built PACKAGE: the build makes that package.
built() { [[ " ${built_packages[*]} " == *" $1 "* ]]; }

# Control fields: PACKAGE FIELD PATTERN (an extended regular expression the whole value matches).
while read -r package field pattern; do
  built "$package" || continue
  deb=$PACKAGES/${package}_${VERSION}_amd64.deb
  value=$(dpkg-deb --field "$deb" "$field" | head -1)
  [[ $value =~ ^$pattern$ ]] || fail "$package $field is '$value', expected /$pattern/"
done <<EOF_FIELDS
crossing-tools Package crossing-tools
crossing-tools Version $VERSION
crossing-tools Architecture amd64
crossing-tools Section misc
crossing-tools Priority optional
crossing-tools Maintainer [^<>]+ <[^<>@ ]+@[^<>@ ]+>
crossing-tools Description .{10,80}
crossing-tools Depends (.*, )?libc6 \(>= [0-9.]+\)(, .*)?
crossing-tools Depends .*libncursesw6 \(>= [0-9.]+\).*
crossing-tools Depends [^|]*
libradoveriza-java Package libradoveriza-java
libradoveriza-java Version $VERSION
libradoveriza-java Architecture amd64
libradoveriza-java Section java
libradoveriza-java Maintainer [^<>]+ <[^<>@ ]+@[^<>@ ]+>
libradoveriza-java Depends default-jre-headless \| java17-runtime-headless, libc6 \(>= [0-9.]+\)
crossing-tools-sumo Package crossing-tools-sumo
crossing-tools-sumo Version $VERSION
crossing-tools-sumo Architecture amd64
crossing-tools-sumo Maintainer [^<>]+ <[^<>@ ]+@[^<>@ ]+>
crossing-tools-sumo Depends crossing-tools \(= $VERSION\), sumo, .*
EOF_FIELDS
# No Homepage unless configured with one: the project has no web page, and neither package
# holds a README for the other's field to point at.
for deb in "${debs[@]}"; do
  homepage=$(dpkg-deb --field "$deb" Homepage)
  [ "$homepage" = "$HOMEPAGE" ] || fail "$(basename "$deb"): Homepage '$homepage', expected '$HOMEPAGE'"
done
# The programs need no Java; the extended description is there.
dpkg-deb --field "$tools" Depends | grep -q jre && fail "crossing-tools depends on a Java runtime"
dpkg-deb --field "$tools" Depends | grep -q sumo && fail "crossing-tools depends on SUMO"
[ "$(dpkg-deb --field "$tools" Description | wc -l)" -gt 3 ] || fail "no extended description"

for deb in "${debs[@]}"; do
  package=$(dpkg-deb --field "$deb" Package)
  root=$WORK/$package
  dpkg -x "$deb" "$root" || fail "dpkg -x $deb"
  if ! diff -u <(expected_files "$TABLE" "$package") <(list_files "$root/usr") >"$WORK/diff"; then
    fail "$package: its files differ from the table (- expected, + packaged):"
    cat "$WORK/diff" >&2
  fi
done

# The programs as installed, with nothing of the build tree on their way.
bin=$WORK/crossing-tools/usr/bin
for program in crossing bootdump; do
  version=$(env -i PATH=/usr/bin:/bin "$bin/$program" --version 2>&1) ||
    fail "$program --version failed: $version"
  [ "$(head -1 <<<"$version")" = "$program (crossing-tools) $VERSION" ] ||
    fail "$program --version: $version"
  grep -q '^License MIT' <<<"$version" || fail "$program --version names no licence"
  help=$(env -i PATH=/usr/bin:/bin "$bin/$program" --help 2>&1) || fail "$program --help failed"
  [[ $help == "Usage: $program [OPTION]..."* ]] || fail "$program --help: $help"
done

# crossing on SUMO as installed: said missing (status 2) without the SUMO package, a run on the
# default crossing with it unpacked beside the programs; in a build without SUMO, said not built.
run=(env -i PATH=/usr/bin:/bin "$bin/crossing" --simulate 1m --model sumo --traffic LO=5 --seed 1)
answer=$("${run[@]}" 2>&1)
status=$?
if built crossing-tools-sumo; then
  [ "$status" = 2 ] && [[ $answer == *"install the crossing-tools-sumo package"* ]] ||
    fail "crossing --model sumo without the SUMO package: status $status, $answer"
  dpkg -x "$sumo" "$WORK/crossing-tools" || fail "dpkg -x $sumo"
  answer=$("${run[@]}" 2>&1) || fail "crossing --model sumo with the SUMO package: $answer"
  [[ $answer == *"On SUMO"* ]] || fail "crossing --model sumo: no SUMO in the summary: $answer"
else
  [ "$status" = 2 ] && [[ $answer == *"built without SUMO"* ]] ||
    fail "crossing --model sumo from a build without SUMO: status $status, $answer"
fi

# The Java library as installed: the jar's manifest, and a call into the JNI library.
lib=$WORK/libradoveriza-java/usr
manifest=$(unzip -p "$lib/share/java/radoveriza.jar" META-INF/MANIFEST.MF | tr -d '\r')
grep -qx "Implementation-Title: radoveriza" <<<"$manifest" || fail "manifest: $manifest"
grep -qx "Implementation-Version: $VERSION" <<<"$manifest" || fail "manifest: $manifest"
answer=$("$JAVA" -Djava.library.path="$lib/lib/jni" -cp "$lib/share/java/radoveriza.jar" \
  "$JAVA_PROGRAM" 2>&1)
[ "$answer" = 123 ] || fail "Fachada.getTime(2, 3) from the installed library: $answer"

finish "packages: control fields, files and the installed programs and library as expected"
