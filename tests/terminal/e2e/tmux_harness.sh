# Shared helpers for the end-to-end tests: crossing in a terminal of its own under a private
# tmux server, its screen read back as text, and its terminal settings before and after.
# Sourced by the test scripts; CROSSING is the executable under test. Every wait is for what
# the terminal or a file shows; LIMIT only ends a wait that would hang on a loaded machine.

. "$(dirname "${BASH_SOURCE[0]}")/../../support/script_checks.sh"
SOCKET="crossing-e2e-$$"
LIMIT=30  # seconds
trap 'tmux -L "$SOCKET" kill-server 2>/dev/null; rm -rf "$WORK"' EXIT

# start COLUMNS ROWS [OPTIONS...]: crossing in a new terminal of that size, with the
# terminal's settings saved before it starts and after it ends, and its exit status.
start() {
  local columns=$1 rows=$2
  shift 2
  rm -f "$WORK"/before "$WORK"/after "$WORK"/status
  cat >"$WORK/run.sh" <<SCRIPT
stty -a > "$WORK/before"
"$CROSSING" $* 2> "$WORK/stderr"
echo \$? > "$WORK/status"
stty -a > "$WORK/after"
sleep 600
SCRIPT
  tmux -L "$SOCKET" -u -f /dev/null new-session -d -s e2e -x "$columns" -y "$rows" \
    "bash $WORK/run.sh"
  tmux -L "$SOCKET" set-option -t e2e status off >/dev/null
  tmux -L "$SOCKET" resize-window -t e2e -x "$columns" -y "$rows" 2>/dev/null
  wait_for_file "$WORK/before"
}

stop() { tmux -L "$SOCKET" kill-session -t e2e 2>/dev/null; }

keys() { tmux -L "$SOCKET" send-keys -t e2e "$@"; }

screen_text() { tmux -L "$SOCKET" capture-pane -p -t e2e; }

# row ROW: one row of the terminal (0 at the top).
row() { screen_text | sed -n "$(($1 + 1))p"; }

# cells ROW COLUMN LENGTH: the characters of those cells.
cells() {
  local line
  line=$(row "$1")
  line="$line$(printf '%*s' 200 '')"
  printf '%s' "${line:$2:$3}"
}

wait_for_file() {
  local deadline=$((SECONDS + LIMIT))
  while [ $SECONDS -le $deadline ]; do
    [ -s "$1" ] && return 0
    sleep 0.1
  done
  return 1
}

# wait_in_file FILE TEXT [COUNT]: until FILE holds COUNT lines with TEXT (1 unless told).
wait_in_file() {
  local deadline=$((SECONDS + LIMIT))
  while [ $SECONDS -le $deadline ]; do
    [ "$(grep -cF -- "$2" "$1" 2>/dev/null)" -ge "${3:-1}" ] && return 0
    sleep 0.1
  done
  fail "$1 never held '$2' ${3:-1} time(s)"
  return 1
}

# wait_for TEXT [SECONDS]: until the terminal shows TEXT somewhere; SECONDS adds to the limit
# the time that the awaited change itself takes.
wait_for() {
  local deadline=$((SECONDS + ${2:-0} + LIMIT))
  while [ $SECONDS -le $deadline ]; do
    screen_text | grep -qF -- "$1" && return 0
    sleep 0.1
  done
  fail "the terminal never showed '$1'"
  screen_text >&2
  return 1
}

# wait_for_prompt_after_run: the banner and menu that follow a run end with the prompt on
# row 23. Waiting for the prompt anywhere could match the old one while the picture is still
# being drawn over it, and a key sent then would reach the run instead of the menu.
wait_for_prompt_after_run() {
  local deadline=$((SECONDS + LIMIT))
  while [ $SECONDS -le $deadline ]; do
    row 23 | grep -qF "Selecione sua opcao" && return 0
    sleep 0.1
  done
  fail "the prompt never came back on row 23 after the run"
  screen_text >&2
  return 1
}

# expect_cells ROW COLUMN TEXT WHAT [OTHER]: the cells come to show TEXT (or OTHER, of the same
# length): the screen is refreshed every 10 ms, so what a key changes appears a moment after.
expect_cells() {
  local got deadline=$((SECONDS + LIMIT))
  while :; do
    got=$(cells "$1" "$2" "${#3}")
    [ "$got" = "$3" ] || [ "$got" = "${5-$3}" ] && return 0
    [ $SECONDS -gt $deadline ] && break
    sleep 0.05
  done
  fail "$4: row $1 column $2 shows '$got', expected '$3'${5+ or '$5'}"
}

# The program's process: the child of the shell in the terminal.
crossing_pid() {
  local shell
  shell=$(tmux -L "$SOCKET" display-message -p -t e2e '#{pane_pid}')
  cat "/proc/$shell/task/$shell/children" | awk '{print $1}'
}

# expect_ended STATUS WHAT: crossing has ended with STATUS and the terminal's settings are
# those it found.
expect_ended() {
  if ! wait_for_file "$WORK/after"; then
    fail "$2: crossing did not end"
    return
  fi
  local status
  status=$(cat "$WORK/status")
  [ "$status" = "$1" ] || fail "$2: exit status $status, expected $1"
  # The size may differ when a test has resized the terminal; every setting must not.
  local size='s/rows [0-9]*; columns [0-9]*;//'
  diff <(sed "$size" "$WORK/before") <(sed "$size" "$WORK/after") >/dev/null || {
    fail "$2: the terminal settings changed:"
    diff "$WORK/before" "$WORK/after" >&2
  }
}

# lamp LABEL: the colour of the panel's lamp on the line that starts with LABEL.
lamp() {
  local line
  line=$(tmux -L "$SOCKET" capture-pane -e -p -t e2e | grep -F -- "$1" | head -1)
  case "$line" in
    *$'\e[31m●'*) echo red ;;
    *$'\e[32m●'*) echo green ;;
    *$'\e[33m●'*) echo yellow ;;
    *) echo none ;;
  esac
}

# expect_lamps NS LO INFRACTION WHAT: the colours of the panel's three lamps.
expect_lamps() {
  local got
  got="$(lamp 'Road NS') $(lamp 'Road LO') $(lamp 'Infraction')"
  [ "$got" = "$1 $2 $3" ] || fail "$4: lamps NS, LO, infraction are '$got', expected '$1 $2 $3'"
}
