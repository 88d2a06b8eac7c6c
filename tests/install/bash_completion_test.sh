#!/bin/bash
# The bash completions of both programs, on command lines split into words as bash splits
# them: the options from each program's --help, file names after the options that take one,
# the values of --board and the addresses of --parport.
# Usage: bash_completion_test.sh COMPLETIONS_DIR PROGRAMS_DIR
set -u
COMPLETIONS=$1
PATH=$2:$PATH
source /usr/share/bash-completion/bash_completion || exit 1
source "$COMPLETIONS/crossing" && source "$COMPLETIONS/bootdump" || exit 1
compopt() { :; }  # only works inside a completion that bash itself started
source "$(dirname "$0")/../support/script_checks.sh"
touch "$WORK/run.csv" "$WORK/floppy.img"
mkdir "$WORK/images"
cd "$WORK" || exit 1

# complete LINE: what the program's completion offers at the end of LINE.
complete_line() {
  COMP_LINE=$1
  COMP_POINT=${#COMP_LINE}
  local spaced=${1//=/ = }
  read -ra COMP_WORDS <<<"$spaced"
  [[ $1 == *' ' || $1 == *= ]] && COMP_WORDS+=('')
  COMP_CWORD=$((${#COMP_WORDS[@]} - 1))
  COMPREPLY=()
  local program=${COMP_WORDS[0]}
  "_$program" "$program" "${COMP_WORDS[COMP_CWORD]}" "${COMP_WORDS[COMP_CWORD - 1]}"
  printf '%s\n' "${COMPREPLY[@]}" | sort | tr '\n' ' ' | sed 's/ $//'
}

while IFS='|' read -r line expected; do
  got=$(complete_line "$line")
  [ "$got" = "$expected" ] || fail "'$line' offers '$got', expected '$expected'"
done <<'CASES'
crossing --|--board= --cells= --csv --demand= --final-screen --help --json --lost-time= --merge --model= --parport= --precision= --red-runners= --runs= --seed= --series-step= --series= --simulate= --speed= --sumo-crossing= --sumo-gui --sweep= --threads= --trace= --traffic= --version --warm-up=
crossing -|--board= --cells= --csv --demand= --final-screen --help --json --lost-time= --merge --model= --parport= --precision= --red-runners= --runs= --seed= --series-step= --series= --simulate= --speed= --sumo-crossing= --sumo-gui --sweep= --threads= --trace= --traffic= --version --warm-up=
crossing --sim|--simulate=
crossing --speed |
crossing --b|--board=
crossing --board |278 2BC 378 3BC none
crossing --board=n|none
crossing --model |queue sumo
crossing --model=s|sumo
crossing --parport 3|378= 3BC=
crossing -p 2|278= 2BC=
crossing --trace r|run.csv
crossing --trace=r|run.csv
crossing -t f|floppy.img
crossing --series r|run.csv
crossing --sumo-crossing r|run.csv
crossing --sweep |
crossing --help |
bootdump --|--drive-a= --help --version
bootdump --drive-a f|floppy.img
bootdump --drive-a=i|images
bootdump -a |floppy.img images run.csv
CASES

finish "bash completion: every case as expected"
