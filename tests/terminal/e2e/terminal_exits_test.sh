#!/bin/bash
# Every way out of crossing in a terminal leaves its settings as they were: Ctrl-C (at a menu
# and during a run), SIGTERM, SIGHUP and a crash signal; also with the output going to a file.
CROSSING=$1
. "$(dirname "$0")/tmux_harness.sh"

start 100 30
wait_for "Selecione sua opcao"
keys C-c
expect_ended 130 "Ctrl-C at the menu"
stop

start 100 30
wait_for "Selecione sua opcao"
keys 1
wait_for "Politica de escalonamento"
keys C-c
expect_ended 130 "Ctrl-C during a run"
grep -q "crossing: interrupted" "$WORK/stderr" || fail "Ctrl-C: no message on stderr"
stop

# A signal ends the program as that signal would: status 128 + its number.
for case in TERM:143 HUP:129 SEGV:139; do
  signal=${case%%:*}
  start 100 30
  wait_for "Selecione sua opcao"
  keys 1
  wait_for "Politica de escalonamento"
  kill -"$signal" "$(crossing_pid)"
  expect_ended "${case##*:}" "SIG$signal during a run"
  stop
done
# The help says the statuses these ways out gave.
help=$("$CROSSING" --help | tr -s '\n ' '  ')
for said in "130 after Ctrl-C" "129 when the terminal goes away"; do
  grep -qF "$said" <<<"$help" || fail "the help does not say '$said': $help"
done

# --final-screen on a terminal: once the picture is gone, the final screen stays in the
# terminal as 25 lines of text.
start 100 30 --final-screen
wait_for "Selecione sua opcao"
keys 3
expect_ended 0 "--final-screen on a terminal"
screen_text | grep -qF "1: Iniciar Simulacao" || fail "--final-screen: no final screen after the end"
stop

# Keys from the terminal, output to a file: the terminal in raw mode for the keys only, and
# the file free of control sequences. The file shows each prompt before its key read; a q
# typed with the 1 ends the run at once.
start 100 30 "> $WORK/out.txt"
wait_in_file "$WORK/out.txt" "Selecione sua opcao"
keys 1q
wait_in_file "$WORK/out.txt" "Selecione sua opcao" 2
keys 3
expect_ended 0 "output to a file, menu choice 3"
grep -q "Politica de escalonamento nivel " "$WORK/out.txt" || fail "output to a file: no run"
if grep -q $'\e' "$WORK/out.txt"; then fail "output to a file: a control sequence"; fi
stop

# Ctrl-C during a run, which the trace shows has begun.
start 100 30 --trace "$WORK/trace.csv" "> $WORK/out.txt"
wait_in_file "$WORK/out.txt" "Selecione sua opcao"
keys 1
wait_in_file "$WORK/trace.csv" ",data,0x378,0x02,"
keys C-c
expect_ended 130 "output to a file, Ctrl-C"
stop
# A trace that cannot be written stops the tracing, not the program; the message waits until
# the terminal is back instead of breaking into the picture, and the exit status says that an
# output failed.
start 100 30 --trace /dev/full
wait_for "Selecione sua opcao"
keys 1
wait_for "Politica de escalonamento"
keys q
wait_for_prompt_after_run
keys 3
expect_ended 3 "a trace on a full disk"
grep -q "tracing stopped" "$WORK/stderr" || fail "a trace on a full disk: no message"
stop
finish
