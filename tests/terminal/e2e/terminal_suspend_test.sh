#!/bin/bash
# Ctrl-Z in an interactive shell: the program stops as a job, the shell gets the terminal back
# with its settings as they were, and fg brings the picture back at once; the program then
# goes on and ends by its menu. In bash, which puts back its own settings when a job stops, and
# in dash, which does not: there a program stopped with the terminal still raw would leave it
# so (the line typed next never ends, as Enter sends a carriage return).
CROSSING=$1
. "$(dirname "$0")/tmux_harness.sh"

# suspend_in SHELL...: the whole scenario in an interactive shell with job control in a 100x30
# terminal, its prompt "$ ".
suspend_in() {
  local shell=$1
  rm -f "$WORK"/before "$WORK"/suspended "$WORK"/jobs "$WORK"/status "$WORK"/after
  tmux -L "$SOCKET" -u -f /dev/null new-session -d -s e2e -x 100 -y 30 "ENV= $*"
  tmux -L "$SOCKET" set-option -t e2e status off >/dev/null
  tmux -L "$SOCKET" resize-window -t e2e -x 100 -y 30 2>/dev/null
  keys "PS1='$ '; stty -a > $WORK/before; clear" Enter
  wait_for_file "$WORK/before"
  keys "$CROSSING 2> $WORK/stderr" Enter
  wait_for "Selecione sua opcao (1, 2 ou 3)"
  keys 1
  wait_for "Politica de escalonamento nivel 3"

  keys C-z
  wait_for "Stopped"
  keys "stty -a > $WORK/suspended; jobs > $WORK/jobs" Enter
  if ! wait_for_file "$WORK/jobs"; then
    fail "$shell: Ctrl-Z: the shell reads no line, the terminal is left raw"
    stop
    return
  fi
  grep -q "Stopped" "$WORK/jobs" || fail "$shell: Ctrl-Z: the job is not stopped: $(cat "$WORK/jobs")"
  diff "$WORK/before" "$WORK/suspended" >/dev/null ||
    fail "$shell: Ctrl-Z: the shell got the terminal with other settings: $(diff "$WORK/before" "$WORK/suspended")"
  screen_text | grep -q "Via Norte-Sul" && fail "$shell: Ctrl-Z: the picture is still on the terminal"

  keys "fg" Enter
  wait_for "Via Norte-Sul"
  expect_cells 1 0 "Politica de escalonamento nivel 3" "$shell: after fg: the run's header"
  expect_cells 12 32 "F" "$shell: after fg: the picture"
  keys q
  wait_for_prompt_after_run
  keys 3
  # Once the shell has no child any more, it reads the next line itself.
  local deadline=$((SECONDS + LIMIT))
  while [ -n "$(crossing_pid)" ] && [ $SECONDS -le $deadline ]; do sleep 0.1; done
  keys "echo status \$? > $WORK/status" Enter
  wait_for_file "$WORK/status"
  grep -qx "status 0" "$WORK/status" || fail "$shell: after fg: $(cat "$WORK/status"), expected status 0"
  keys "stty -a > $WORK/after" Enter
  wait_for_file "$WORK/after"
  diff "$WORK/before" "$WORK/after" >/dev/null || fail "$shell: at the end: the terminal settings changed"
  stop
}

suspend_in bash --norc --noprofile -i
suspend_in dash -i
finish
