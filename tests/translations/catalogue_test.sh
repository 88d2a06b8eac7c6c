#!/bin/bash
# The message catalogues: the template holds exactly the texts that the sources mark today,
# and every language has each of them translated, none fuzzy, each format as the original's.
# Usage: catalogue_test.sh SOURCE_DIR "LANGUAGE;..." XGETTEXT_COMMAND... -- SOURCES...
set -u
SOURCE=$1
LANGUAGES=$2
shift 2
source "$(dirname "$0")/../support/script_checks.sh"
xgettext=()
while [ "$1" != "--" ]; do
  xgettext+=("$1")
  shift
done
shift
template=$SOURCE/po/crossing-tools.pot

(cd "$SOURCE" && "${xgettext[@]}" -o "$WORK/fresh.pot" "$@") || fail "xgettext failed"
# Both ways: no text missing from the template, none left in it that the sources lost.
if ! msgcmp --use-untranslated "$template" "$WORK/fresh.pot" >"$WORK/cmp" 2>&1 ||
  ! msgcmp --use-untranslated "$WORK/fresh.pot" "$template" >>"$WORK/cmp" 2>&1; then
  fail "po/crossing-tools.pot is not the sources' (build the target update_translations):"
  cat "$WORK/cmp" >&2
fi

IFS=';' read -ra languages <<<"$LANGUAGES"
for language in "${languages[@]}"; do
  po=$SOURCE/po/$language.po
  statistics=$(msgfmt --check --statistics -o /dev/null "$po" 2>&1) ||
    fail "$language.po: msgfmt --check: $statistics"
  [[ $statistics =~ ^[0-9]+\ translated\ messages?\.$ ]] ||
    fail "$language.po: not every message translated, or some fuzzy: $statistics"
  msgcmp "$po" "$template" >"$WORK/cmp" 2>&1 ||
    fail "$language.po lacks texts of the template: $(cat "$WORK/cmp")"
done

finish "${#languages[@]} language(s): every text translated, the template current"
