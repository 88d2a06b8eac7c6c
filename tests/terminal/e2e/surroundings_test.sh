#!/bin/bash
# crossing in bad surroundings rather than with bad data: closed descriptors, a full disk, a
# FIFO nobody reads, ignored signals, control characters in names. Each row gives the exit
# status and a line that standard error must hold; no run may hang.
CROSSING=$1
. "$(dirname "$0")/../../support/script_checks.sh"

# Waits until FILE holds TEXT, for at most ten seconds.
wait_for() {
  for _ in $(seq 100); do
    grep -qF -- "$2" "$1" 2>/dev/null && return 0
    sleep 0.1
  done
  return 1
}

# Standard output closed: the trace file must not take its place.
closed_stdout() {
  eval "$RUN_KEYS" | "$CROSSING" --trace "$WORK/closed.csv" >&-
  local status=$?
  if grep -qv '^time_s,\|^[0-9]*\.[0-9]*,' "$WORK/closed.csv"; then return 99; fi  # text inside
  return $status
}

full_disk() { eval "$RUN_KEYS" | "$CROSSING" --trace /dev/full; }

unread_fifo() {
  mkfifo "$WORK/trace.fifo"
  printf 3 | "$CROSSING" --trace "$WORK/trace.fifo"
}

# TERM, HUP and INT ignored as nohup and trap '' leave them: sent at the menu, they change
# nothing, and the program ends by its own menu choice.
ignored_signals() {
  mkfifo "$WORK/keys.fifo"
  (trap '' TERM HUP INT && exec "$CROSSING" <"$WORK/keys.fifo" >"$WORK/signals.out") &
  local pid=$!
  exec 7>"$WORK/keys.fifo"
  wait_for "$WORK/signals.out" "Selecione sua opcao" || return 98
  kill -TERM "$pid"; kill -HUP "$pid"; kill -INT "$pid"
  printf 3 >&7
  exec 7>&-
  wait "$pid"
}

# SIGPIPE ignored and standard output a pipe that nobody reads any more (the FIFO's only
# reader is closed before the program starts).
ignored_sigpipe() {
  mkfifo "$WORK/out.fifo"
  exec 8<>"$WORK/out.fifo" 9>"$WORK/out.fifo"
  exec 8<&-
  (trap '' PIPE && exec "$CROSSING" >&9 < <(eval "$RUN_KEYS"))
  local status=$?
  exec 9>&-
  return $status
}

# Standard error that takes nothing: the message of the input's end is lost, and the status
# says that an output failed.
unwritable_stderr() { printf 1 | "$CROSSING" >/dev/null 2>/dev/full; }

control_characters() { printf 3 | "$CROSSING" --trace $'/nonexistent/\e]0;title\a\n.csv'; }

export CROSSING WORK RUN_KEYS
export -f wait_for closed_stdout full_disk unread_fifo ignored_signals ignored_sigpipe \
  unwritable_stderr control_characters

# name|exit status|the line on stderr ($WORK: the work folder), or nothing for an empty stderr
while IFS='|' read -r name status message; do
  timeout 30 bash -c "$name" >"$WORK/$name.out" 2>"$WORK/$name.err"
  got=$?
  [ "$got" = "$status" ] || fail "$name: exit status $got, expected $status"
  message=${message//\$WORK/$WORK}
  if [ -z "$message" ]; then
    [ ! -s "$WORK/$name.err" ] || fail "$name: stderr is: $(cat "$WORK/$name.err")"
  elif ! grep -qxF -- "$message" "$WORK/$name.err"; then
    fail "$name: stderr is: $(cat "$WORK/$name.err")"
  fi
done <<'CASES'
closed_stdout|3|crossing: cannot write the output: Bad file descriptor
full_disk|3|crossing: /dev/full: writing the trace failed: No space left on device; tracing stopped, the run goes on
unread_fifo|2|crossing: $WORK/trace.fifo: cannot create the trace file: a FIFO that no program is reading; start its reader first
ignored_signals|0|
ignored_sigpipe|3|crossing: cannot write the output: Broken pipe
unwritable_stderr|3|
control_characters|2|crossing: /nonexistent/\e]0;title\x07\n.csv: cannot create the trace file: No such file or directory
CASES

finish
