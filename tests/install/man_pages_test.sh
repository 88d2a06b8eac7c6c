#!/bin/bash
# The built manual pages: groff finds nothing to warn about, and man renders each with its
# sections.
set -u
source "$(dirname "$0")/../support/script_checks.sh"

for page in "$@"; do
  name=$(basename "$page")
  warnings=$(groff -man -ww -z "$page" 2>&1)
  [ -z "$warnings" ] || fail "$name: groff warns: $warnings"
  rendered=$(MANWIDTH=80 man -l "$page.gz" 2>&1) || fail "$name: man -l failed: $rendered"
  # Markup that scdoc left as text, such as a word between underscores after a bold one.
  leftover=$(grep -E '_[^_ ]+_([^[:alnum:]_]|$)|\*[^* ]+\*' <<<"$rendered")
  [ -z "$leftover" ] || fail "$name: markup shown as text: $leftover"
  for section in NAME SYNOPSIS DESCRIPTION OPTIONS "EXIT STATUS" FILES EXAMPLES "SEE ALSO"; do
    grep -qx "$section" <<<"$rendered" || fail "$name: no section $section"
  done
done

finish "$# manual pages: no warnings, every section there"
