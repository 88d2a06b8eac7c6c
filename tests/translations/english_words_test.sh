#!/bin/bash
# No English word left in the Brazilian Portuguese texts, and one term for a run: the catalogue's translations, and what
# the executables print under pt_BR.UTF-8 (the helps, the version, errors, simulated runs'
# summaries) and the Portuguese manual pages as man renders them. A text is read word by word
# against a list of English words that are no Portuguese ones; what stays the same in every
# language is left out first: option names, value names in capitals (ADDR, FILE, LO), file
# names and paths, JSON and CSV names, format directives, quoted values, commands. A value
# that an option takes as it is, such as none or queue, is no word for the list.
# Usage: english_words_test.sh PO CROSSING BOOTDUMP PAGE...
PO=$1
CROSSING=$2
BOOTDUMP=$3
shift 3
. "$(dirname "$0")/../support/script_checks.sh"

ENGLISH='the and or of to from with without is are was be been by at on it its this that
these which what when where who will would can cannot must may should has have had not
only all each every any than then there here after before into over under between while
run runs running seed seeds file files step grid cell cells share shares board road roads
vehicle vehicles lamp lamps light lights green red wait waits waiting queues level
levels plan plans fixed best mean time times second seconds minute minutes hour hours
program status tick ticks array job jobs pipe login dump change value values maintainers
default help version usage option options error invalid missing twice output input standard
device devices port ports sweep merge thread threads simulate traffic speed trace series
boot sector drive key keys screen panel line lines column columns row rows text off yes
lower higher actuated adaptive clear difference verdict found given give show shows write
writes read reads written start end loop edge link route network lost library capacity
degree saturation left over interval intervals figure figures'

# Words the Portuguese texts leave for one term: a run is an execução.
OTHER_TERMS='rodada rodadas'

# The words of standard input that are English, each with the line it stands on.
english_words() {
  local words
  words=$(tr ' \n' '|' <<<"$ENGLISH $OTHER_TERMS" | sed 's/|*$//; s/||*/|/g')
  sed -E "s/\"[^\"]*\"//g; s/'[^']*'//g" |
    awk -v words="$words" '
      BEGIN { n = split(words, list, "|"); for (i = 1; i <= n; i++) english[list[i]] = 1 }
      {
        line = $0
        out = ""
        for (i = 1; i <= NF; i++) {
          token = $i
          if (token ~ /^[(\[]*-/ || token ~ /[_=\/\\*$%@<>{}]/ || token ~ /\.[[:alpha:]]/) continue
          if (token ~ /^[^[:lower:]]*[[:upper:]][^[:lower:]]*$/) continue  # ADDR, LO, JSON
          gsub(/[^[:alpha:]À-ÿ]+/, " ", token)
          m = split(tolower(token), pieces, " ")
          for (j = 1; j <= m; j++) if (pieces[j] in english) out = out " " pieces[j]
        }
        if (out != "") print "  [" substr(out, 2) "] " line
      }'
}

# check WHAT: standard input has no English word. (Not at the end of a pipe: a failure counts
# in this shell.)
check() {
  local found
  found=$(english_words)
  [ -z "$found" ] || fail "$1: English words:
$found"
}

pt() { env -u LC_ALL -u LANGUAGE -u LC_MESSAGES LANG=pt_BR.UTF-8 "$@" 2>&1; }

# The catalogue's translations, the header apart.
translations() {
  msgcat --no-wrap "$PO" | awk '
    /^msgid "/ { header = !entries++ && $0 == "msgid \"\"" }
    /^msgstr/ { on = !header; sub(/^msgstr(\[[0-9]\])? /, "") }
    /^(msgid|msgctxt|#)/ { on = 0 }
    on && /^"/ { gsub(/^"|"$/, ""); gsub(/\\n/, "\n"); print }'
}
check "$PO" < <(translations)

check "crossing --help" < <(pt "$CROSSING" --help)
check "bootdump --help" < <(pt "$BOOTDUMP" --help)
check "crossing --version" < <(pt "$CROSSING" --version)
printf 'x' >"$WORK/not-json"
printf '{"sweep": {}}' >"$WORK/not-a-share"
while IFS= read -r arguments; do
  # shellcheck disable=SC2086
  check "crossing $arguments" < <(pt "$CROSSING" $arguments </dev/null)
done <<'TABLE'
--seed -1
--speed 0
--board xyz
--parport 378
--trace=
--simulate 0s
--simulate 1h --traffic LO=99
--simulate 1h --runs 0
--simulate 1h --sweep LO=0..60/1e-8,NS=4
--simulate 1h --sweep LO=4..8/2,NS=4 --runs 1000 --cells 0/3
--simulate 1h --sweep LO=4..8/2
--simulate 1h --threads 2 --traffic LO=2
--merge --threads 3
--cells 1/2
--series-step 1m
--json
--nonsense
--sim
--speed
extra
TABLE
check "crossing --merge of no JSON" < <(pt "$CROSSING" --merge <"$WORK/not-json")
check "crossing --merge of no share" < <(pt "$CROSSING" --merge <"$WORK/not-a-share")
check "bootdump --nonsense" < <(pt "$BOOTDUMP" --nonsense)
check "a simulated run's summary" < <(pt "$CROSSING" --simulate 10m --traffic LO=20,NS=4 --seed 1)
check "three runs' summary" < <(pt "$CROSSING" --simulate 10m --traffic LO=8,NS=4 --seed 1 --runs 3)
check "a sweep's table" < <(pt "$CROSSING" --simulate 5m --sweep LO=4..8/4,NS=4 --seed 1 --runs 2)

for page in "$@"; do
  check "$(basename "$page") (pt_BR)" < <(MANWIDTH=80 man -l "$page" 2>&1)
done

finish "no English word in the Portuguese texts"
