#!/bin/bash
# Every way out of crossing in a terminal leaves its settings as they were: Ctrl-C (at a menu
# and during a run), SIGTERM, SIGHUP and a crash signal.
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
finish
