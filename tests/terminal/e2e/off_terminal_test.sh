#!/bin/bash
# crossing off a terminal: keys from standard input, the console text or the final screen on
# standard output without a control sequence, the end of input, and the options' errors.
CROSSING=$1
. "$(dirname "$0")/../../support/script_checks.sh"

# run NAME STATUS COMMAND...: runs COMMAND with a time limit; checks the exit status.
run() {
  local name=$1 expected=$2
  shift 2
  timeout 20 "$@" >"$WORK/$name.out" 2>"$WORK/$name.err"
  local status=$?
  [ "$status" = "$expected" ] || fail "$name: exit status $status, expected $expected"
  if grep -q $'\e' "$WORK/$name.out"; then fail "$name: a control sequence on stdout"; fi
}

expect_in() { grep -qF -- "$3" "$WORK/$1.$2" || fail "$1: no '$3' on std$2"; }

run leave 0 bash -c "printf 3 | '$CROSSING'"
expect_in leave out "Selecione sua opcao (1, 2 ou 3)"
expect_in leave out "eventuais infracoes cometidas e tambem visa otimizar o trafego no local"
[ ! -s "$WORK/leave.err" ] || fail "leave: unexpected stderr: $(cat "$WORK/leave.err")"
if grep -q $'\r' "$WORK/leave.out"; then fail "leave: carriage returns on stdout"; fi

run run 0 bash -c "(printf 1; sleep 1.2; printf q; sleep 1.5; printf 3) | '$CROSSING' --final-screen"
[ "$(wc -l <"$WORK/run.out")" = 25 ] || fail "final screen: $(wc -l <"$WORK/run.out") lines"
expect_in run out "Selecione sua opcao (1, 2 ou 3)"

# The input ends during a run: the final screen shows the run as it stood.
run stamp 1 bash -c "(printf 1; sleep 1.5; printf s; sleep 0.5) | '$CROSSING' --final-screen"
[ "$(wc -l <"$WORK/stamp.out")" = 25 ] || fail "stamp: $(wc -l <"$WORK/stamp.out") lines"
sed -n 2p "$WORK/stamp.out" | grep -qx "Politica de escalonamento nivel 3" || fail "stamp: header"
sed -n 15p "$WORK/stamp.out" | grep -q "^      $(date +%d/%m/%y)" || fail "stamp: no stamp"
expect_in stamp out "█"
expect_in stamp err "crossing: end of input"

run stream-run 0 bash -c "(printf 1; sleep 1.2; printf q; sleep 1.5; printf 3) | '$CROSSING'"
expect_in stream-run out "Politica de escalonamento nivel "
expect_in stream-run out "Sinal iniciado..."

# No key can come any more: the program ends instead of waiting or running for ever.
run no-input 1 bash -c "'$CROSSING' < /dev/null"
expect_in no-input err "crossing: end of input"
run input-ends-in-run 1 bash -c "printf 1 | '$CROSSING' --final-screen"
expect_in input-ends-in-run out "Sinal iniciado..."

run trace 0 bash -c "(printf 1; sleep 1.2; printf q; sleep 1.5; printf 3) | '$CROSSING' --trace '$WORK/trace.csv'"
grep -q "^[0-9.]*,data,0x378,0x02,road LO open; infraction off,0,1,0,0$" "$WORK/trace.csv" ||
  fail "trace: no first light pattern"
grep -q "^[0-9.]*,key,,0x71,key q: end of the run,0,1,0,0$" "$WORK/trace.csv" || fail "trace: no q"
tail -1 "$WORK/trace.csv" | grep -q "^[0-9.]*,end,,,program ended," || fail "trace: no last row"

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
CASES

finish
