#!/bin/bash
# crossing off a terminal: keys from standard input, the console text or the final screen on
# standard output without a control sequence, the prompt there before each key read, the end
# of input, and the options' errors. No step waits a fixed time: a driver types once it has
# seen the prompt, and LIMIT only ends a run that hangs.
CROSSING=$1
. "$(dirname "$0")/../../support/script_checks.sh"
LIMIT=30  # seconds
PROMPT="Selecione sua opcao (1, 2 ou 3)"

no_control_sequence() {
  if grep -q $'\e' "$WORK/$1.out"; then fail "$1: a control sequence on stdout"; fi
}

# run NAME STATUS COMMAND...: runs COMMAND with a time limit; checks the exit status.
run() {
  local name=$1 expected=$2
  shift 2
  timeout "$LIMIT" "$@" >"$WORK/$name.out" 2>"$WORK/$name.err"
  local status=$?
  [ "$status" = "$expected" ] || fail "$name: exit status $status, expected $expected"
  no_control_sequence "$name"
}

expect_in() { grep -qF -- "$3" "$WORK/$1.$2" || fail "$1: no '$3' on std$2"; }

# Piped input: each row's keys (printf's escapes) are the whole input. What reaches stdout is
# text: no carriage return, and a backspace neither as a byte nor as its glyph. (\0033 is the
# byte 03h, then 3.)
while IFS='|' read -r name status keys shown; do
  run "$name" "$status" bash -c "printf '$keys' | '$CROSSING'"
  expect_in "$name" out "$shown"
  if grep -q $'[\r\b]\|◘' "$WORK/$name.out"; then fail "$name: CR, BS or ◘ on stdout"; fi
done <<'CASES'
leave|0|3|eventuais infracoes cometidas e tambem visa otimizar o trafego no local
byte-03h-is-a-key-off-a-terminal|0|\0033|Foi digitada uma opcao invalida
backspace-edits-the-answer|0|2126\b5/12/2030\r\r33|Nova data (DD/MM/AAAA): 26 5/12/2030
CASES
expect_in leave out "$PROMPT"
[ ! -s "$WORK/leave.err" ] || fail "leave: unexpected stderr: $(cat "$WORK/leave.err")"
expect_in backspace-edits-the-answer out "Data e hora atualizadas"

# Driven input: a pipe that stays open, and keys typed only once stdout shows the prompt for
# the COUNT-th time. Without the prompt on stdout before each key read both sides would wait.
drive() {
  local name=$1
  shift
  mkfifo "$WORK/$name.in"
  timeout "$LIMIT" "$CROSSING" "$@" <"$WORK/$name.in" >"$WORK/$name.out" 2>"$WORK/$name.err" &
  driven=$!
  exec 3>"$WORK/$name.in"
}
# type_at_prompt NAME COUNT KEYS
type_at_prompt() {
  local deadline=$((SECONDS + LIMIT))
  until [ "$(grep -cF -- "$PROMPT" "$WORK/$1.out")" -ge "$2" ]; do
    if [ $SECONDS -gt $deadline ] || ! kill -0 "$driven" 2>/dev/null; then
      fail "$1: prompt $2 never reached stdout"
      return
    fi
    sleep 0.05
  done
  printf '%s' "$3" >&3
}
# driven_ends NAME STATUS: the input closes; the program has ended with STATUS.
driven_ends() {
  exec 3>&-
  wait "$driven"
  local status=$?
  [ "$status" = "$2" ] || fail "$1: exit status $status, expected $2"
  no_control_sequence "$1"
}

# A run that a pending q ends at once, then menu choice 3; its port writes in a trace.
drive stream --trace "$WORK/trace.csv"
type_at_prompt stream 1 1q
type_at_prompt stream 2 3
driven_ends stream 0
expect_in stream out "Sinal iniciado..."
expect_in stream out "Politica de escalonamento nivel "
grep -q "^[0-9.]*,data,0x378,0x02,road LO open; infraction off,0,1,0,0$" "$WORK/trace.csv" ||
  fail "trace: no first light pattern"
grep -q "^[0-9.]*,key,,0x71,key q: end of the run,0,1,0,0$" "$WORK/trace.csv" || fail "trace: no q"
tail -1 "$WORK/trace.csv" | grep -q "^[0-9.]*,end,,,program ended," || fail "trace: no last row"

# The final screen after a run.
run final 0 bash -c "$RUN_KEYS | '$CROSSING' --final-screen"
[ "$(wc -l <"$WORK/final.out")" = 25 ] || fail "final screen: $(wc -l <"$WORK/final.out") lines"
expect_in final out "$PROMPT"

# The input ends during a run: the final screen shows the run as it stood, with the stamp of
# the infraction that the s made (dated on either side of midnight).
day_before=$(date +%d/%m/%y)
run stamp 1 bash -c "printf 1s | '$CROSSING' --final-screen"
day_after=$(date +%d/%m/%y)
[ "$(wc -l <"$WORK/stamp.out")" = 25 ] || fail "stamp: $(wc -l <"$WORK/stamp.out") lines"
sed -n 2p "$WORK/stamp.out" | grep -qx "Politica de escalonamento nivel 3" || fail "stamp: header"
sed -n 15p "$WORK/stamp.out" | grep -q "^      \($day_before\|$day_after\)" || fail "stamp: no stamp"
expect_in stamp out "█"
expect_in stamp err "crossing: end of input"

# No key can come any more: the program ends instead of waiting or running for ever.
run no-input 1 bash -c "'$CROSSING' < /dev/null"
expect_in no-input err "crossing: end of input"
run input-ends-in-run 1 bash -c "printf 1 | '$CROSSING' --final-screen"
expect_in input-ends-in-run out "Sinal iniciado..."

# Endless input during a run: the input waits in the pipe while the key queue is full, and the
# run goes on (its countdown reaches 28) instead of reading for ever.
(printf 1; cat /dev/zero) | "$CROSSING" >"$WORK/endless.out" 2>"$WORK/endless.err" &
endless=$!  # crossing; the writer ends with the broken pipe
for _ in $(seq 200); do
  grep -q "AF   28" "$WORK/endless.out" && break
  sleep 0.1
done
grep -q "AF   28" "$WORK/endless.out" || fail "endless input: the run did not go on"
kill "$endless" 2>/dev/null
wait "$endless" 2>/dev/null

# The traffic lab off a terminal: at --speed 40, 3 real seconds are 120 s of the PC; the
# trace names the speed and the seed first, counts the PC's seconds and holds the vehicles.
run lab 0 bash -c "(printf 1; sleep 3; printf q; sleep 1; printf 3) | '$CROSSING' --speed 40 --traffic LO=40,NS=40 --seed 9 --trace '$WORK/lab.csv'"
grep -qx "# seed 9" "$WORK/lab.csv" || fail "lab: no seed in the trace"
grep -q "^# speed 40: " "$WORK/lab.csv" || fail "lab: no speed in the trace"
grep -q ",data,0x378,0x01," "$WORK/lab.csv" || fail "lab: road NS never opened"
grep -q ",status,0x379,0x30,vehicle on road NS" "$WORK/lab.csv" || fail "lab: no vehicle on NS"
awk -F, '$2 == "data" && $1 > 60 { found = 1 } END { exit !found }' "$WORK/lab.csv" ||
  fail "lab: the trace's times are not the PC's"

run help 0 "$CROSSING" --help
expect_in help out "-b, --board=ADDR|none"
run version 0 "$CROSSING" -V
expect_in version out "crossing (crossing-tools) "
expect_in version out "License MIT"
# Help and version that cannot be written are a failure, not a success.
if [ -w /dev/full ]; then
  for option in --help --version; do
    timeout 20 "$CROSSING" $option >/dev/full 2>"$WORK/full.err"
    status=$?
    [ "$status" = 3 ] || fail "$option to a full disk: exit status $status, expected 3"
    expect_in full err "crossing: cannot write the output: No space left on device"
  done
fi

while IFS='|' read -r name option message; do
  run "$name" 2 "$CROSSING" $option
  expect_in "$name" err "$message"
  [ ! -s "$WORK/$name.out" ] || fail "$name: output on stdout"
done <<'CASES'
unknown|--bogus|crossing: unrecognized option '--bogus'
try-help|--bogus|Try 'crossing --help' for more information.
board|--board xyz|crossing: invalid port address 'xyz' for '--board'
parport-syntax|--parport /dev/parport0|ADDR=DEVICE
empty-trace|--trace=|crossing: invalid file name '' for '--trace'
parport-missing|--parport 278=/nonexistent/parport9|/nonexistent/parport9
parport-not-a-port|--parport 278=/dev/null|/dev/null
trace-unwritable|--trace /nonexistent/dir/trace.csv|/nonexistent/dir/trace.csv
speed-zero|--speed 0|crossing: invalid speed '0' for '--speed'
speed-too-high|--speed 101|crossing: invalid speed '101' for '--speed'
traffic-syntax|--traffic LO:10|crossing: invalid traffic 'LO:10' for '--traffic'
traffic-no-board|--traffic LO=10 --board none|crossing: --traffic needs the simulated board
simulate-length|--simulate 10|crossing: invalid length '10' for '--simulate'
simulate-trace|--simulate 1m --trace /nonexistent/dir/trace.csv|/nonexistent/dir/trace.csv
CASES

finish
