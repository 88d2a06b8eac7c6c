#!/bin/bash
# The executables in the language that the locale variables choose: Brazilian Portuguese for
# the host's texts (the help, an error, a message, the board panel) under pt_BR.UTF-8, through
# LANG, LC_MESSAGES or LANGUAGE; English under C.UTF-8 and for a language without a catalogue.
# The programs' own texts are the same in every language.
# Usage: language_test.sh CROSSING BOOTDUMP
REAL_CROSSING=$1
BOOTDUMP=$2
CROSSING=$REAL_CROSSING
. "$(dirname "$0")/../terminal/e2e/tmux_harness.sh"

locale -a | grep -qix 'pt_BR.utf8' ||
  fail "the locale pt_BR.UTF-8 is not made (scripts/install-deps makes it)"

# in_language VARIABLES... -- COMMAND...: the command with only these locale variables set.
in_language() {
  local settings=()
  while [ "$1" != "--" ]; do
    settings+=("$1")
    shift
  done
  shift
  env -u LANG -u LC_ALL -u LC_MESSAGES -u LANGUAGE "${settings[@]}" "$@"
}

# Which variables choose which language, through the first line of the help.
while IFS='|' read -r expected settings; do
  # shellcheck disable=SC2086
  first=$(in_language $settings -- "$REAL_CROSSING" --help | head -1)
  [ "$first" = "$expected" ] || fail "$settings: the help starts '$first', expected '$expected'"
done <<'TABLE'
Uso: crossing [OPÇÃO]...|LANG=pt_BR.UTF-8
Uso: crossing [OPÇÃO]...|LANG=C.UTF-8 LC_MESSAGES=pt_BR.UTF-8
Uso: crossing [OPÇÃO]...|LANG=pt_BR.UTF-8 LANGUAGE=pt_BR:en
Uso: crossing [OPÇÃO]...|LC_ALL=pt_BR.UTF-8 LANG=C.UTF-8
Usage: crossing [OPTION]...|LANG=C.UTF-8
Usage: crossing [OPTION]...|LANG=pt_BR.UTF-8 LC_ALL=C.UTF-8
Usage: crossing [OPTION]...|LANG=pt_BR.UTF-8 LANGUAGE=de
Usage: crossing [OPTION]...|
TABLE

pt=(LANG=pt_BR.UTF-8)
en=(LANG=C.UTF-8)
help_pt=$(in_language "${pt[@]}" -- "$REAL_CROSSING" --help)
grep -qF "mostra esta ajuda e sai" <<<"$help_pt" || fail "crossing --help in Portuguese: $help_pt"
grep -qF "(padrão: desligado)" <<<"$help_pt" || fail "the defaults in Portuguese: $help_pt"
# The help's lines still fit 80 columns, counted in characters, accents and all.
while IFS= read -r line; do
  [ "${#line}" -le 79 ] || fail "a help line of ${#line} columns: $line"
done <<<"$help_pt"
in_language "${pt[@]}" -- "$BOOTDUMP" --help | grep -qF "Uso: bootdump [OPÇÃO]..." ||
  fail "bootdump --help in Portuguese"

# An error: the refusal and the pointer to the help.
error=$(in_language "${pt[@]}" -- "$REAL_CROSSING" --speed=0 2>&1)
[ "$error" = "crossing: '0' não serve como velocidade de '--speed' (um número inteiro de 1 a 100)
Tente 'crossing --help' para mais informações." ] || fail "an error in Portuguese: $error"
error=$(in_language "${en[@]}" -- "$REAL_CROSSING" --speed=0 2>&1)
[ "$error" = "crossing: invalid speed '0' for '--speed' (a whole number from 1 to 100)
Try 'crossing --help' for more information." ] || fail "the same error in English: $error"

# Off a terminal: the program's own texts are the same in both languages, the host's message
# at the end of the input is Portuguese.
in_language "${pt[@]}" -- "$REAL_CROSSING" <<<"2" >"$WORK/out_pt" 2>"$WORK/err_pt"
in_language "${en[@]}" -- "$REAL_CROSSING" <<<"2" >"$WORK/out_en" 2>"$WORK/err_en"
cmp -s "$WORK/out_pt" "$WORK/out_en" || fail "the program's texts differ between the languages"
grep -qF "Selecione sua opcao (1, 2 ou 3)" "$WORK/out_pt" || fail "the program's prompt"
grep -qF "crossing: fim da entrada: todas as teclas foram usadas" "$WORK/err_pt" ||
  fail "the end of input in Portuguese: $(cat "$WORK/err_pt")"
grep -qF "crossing: end of input: every key has been used" "$WORK/err_en" ||
  fail "the end of input in English: $(cat "$WORK/err_en")"

# A simulated run's summary in Portuguese, its JSON keys and numbers as in English.
summary=$(in_language "${pt[@]}" -- "$REAL_CROSSING" --simulate 90s --traffic LO=10,NS=5 --seed 1)
grep -qF "Tráfego: via LO 10 e via NS 5 veículos/min, fração que avança o vermelho 0.02" \
  <<<"$summary" || fail "the summary in Portuguese: $summary"
json_pt=$(in_language "${pt[@]}" -- "$REAL_CROSSING" --simulate 90s --traffic LO=10,NS=5 \
  --seed 1 --json)
json_en=$(in_language "${en[@]}" -- "$REAL_CROSSING" --simulate 90s --traffic LO=10,NS=5 \
  --seed 1 --json)
[ "$json_pt" = "$json_en" ] || fail "the JSON summary differs between the languages"

# The board panel in a terminal, beside the program's own screen, unchanged.
cat >"$WORK/crossing_pt" <<SCRIPT
#!/bin/sh
exec env -u LC_ALL -u LANGUAGE LANG=pt_BR.UTF-8 "$REAL_CROSSING" "\$@"
SCRIPT
chmod +x "$WORK/crossing_pt"
CROSSING=$WORK/crossing_pt
start 115 30
wait_for "Selecione sua opcao (1, 2 ou 3)"
wait_for "Placa em 378h (simulada)"
wait_for "Nenhuma execução em andamento."
wait_for "Teclas dos menus:"
keys 1
wait_for "Politica de escalonamento nivel 3"
wait_for "Teclas (só minúsculas):"
wait_for "a, F1  veículo na via LO"
expect_cells 12 32 "F" "the program's light letter"
keys q
wait_for_prompt_after_run
keys 3
expect_ended 0 "menu choice 3 in Portuguese"

# The panel's hint, whole at 80 columns.
stop
start 80 30
wait_for "Painel da placa: aumente o terminal para 112 colunas ou 34 linhas"
keys 3
expect_ended 0 "menu choice 3 in Portuguese at 80x30"

finish "the host's texts in Portuguese under pt_BR.UTF-8, in English under C.UTF-8"
