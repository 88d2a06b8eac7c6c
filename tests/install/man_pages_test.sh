#!/bin/bash
# The built manual pages: groff finds nothing to warn about, and man renders each with its
# sections; a translation (a page in a folder named after its language, beside the English
# one) has its language's section names and names every option that the English page names;
# no line breaks a word.
set -u
source "$(dirname "$0")/../support/script_checks.sh"

# The section names of each language, in the order of the English ones.
declare -A sections=(
  [en]='NAME|SYNOPSIS|DESCRIPTION|OPTIONS|EXIT STATUS|FILES|EXAMPLES|SEE ALSO'
  [pt_BR]='NOME|SINOPSE|DESCRIÇÃO|OPÇÕES|CÓDIGO DE SAÍDA|ARQUIVOS|EXEMPLOS|VEJA TAMBÉM'
)

render() { MANWIDTH=80 man -l "$1.gz" 2>&1; }
options_of() { grep -oE -- '--[a-z][a-z-]+' <<<"$1" | sort -u; }

for page in "$@"; do
  name=$(basename "$page")
  folder=$(basename "$(dirname "$page")")
  language=en
  [ -n "${sections[$folder]+set}" ] && language=$folder
  warnings=$(groff -k -man -ww -z "$page" 2>&1)  # -k: the UTF-8 of a translation
  [ -z "$warnings" ] || fail "$name ($language): groff warns: $warnings"
  rendered=$(render "$page") || fail "$name ($language): man -l failed: $rendered"
  # Markup that scdoc left as text, such as a word between underscores after a bold one.
  leftover=$(grep -E '_[^_ ]+_([^[:alnum:]_]|$)|\*[^* ]+\*' <<<"$rendered")
  [ -z "$leftover" ] || fail "$name ($language): markup shown as text: $leftover"
  # No word broken at a line's end, at any width: no hyphenation (‐), and no line that ends
  # inside an option or a path at one of its hyphens.
  for width in 60 67 72 80 88 100; do
    broken=$(MANWIDTH=$width man -l "$page.gz" 2>&1 |
      grep -E '‐$|(^|[[:space:](])(-|[^[:space:]]*/)[^[:space:]]*-$')
    [ -z "$broken" ] || fail "$name ($language), $width columns: a word broken: $broken"
  done
  IFS='|' read -ra names <<<"${sections[$language]}"
  for section in "${names[@]}"; do
    grep -qx "$section" <<<"$rendered" || fail "$name ($language): no section $section"
  done
  if [ "$language" != en ]; then
    english=$(render "$(dirname "$(dirname "$page")")/$name")
    missing=$(comm -23 <(options_of "$english") <(options_of "$rendered"))
    [ -z "$missing" ] || fail "$name ($language): options the translation lacks: $missing"
  fi
done

finish "$# manual pages: no warnings, every section there, translations complete"
