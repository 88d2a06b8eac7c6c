#!/bin/bash
# crossing --sumo-gui on a display of Xvfb's: SUMO's window appears beside the run, the light
# that SUMO records follows the program's data-register writes at their instants, and a file's
# name reaches SUMO as it is.
# Usage: sumo_gui_test.sh CROSSING SUMO_FOLDER XVFB XWININFO
set -u
CROSSING=$(realpath "$1")
FOLDER=$(cd "$2" && pwd)
XVFB=$3
XWININFO=$4
source "$(dirname "$0")/../support/script_checks.sh"

# A display of its own: Xvfb names the first free one.
exec 8<> <(:)
"$XVFB" -displayfd 8 -screen 0 1024x768x24 -nolisten tcp >"$WORK/xvfb.log" 2>&1 &
xvfb=$!
trap 'kill $xvfb 2>/dev/null; rm -rf "$WORK"' EXIT
read -r -t 10 display <&8 || { fail "Xvfb named no display: $(cat "$WORK/xvfb.log")"; finish; }
export DISPLAY=:$display

# The default crossing in a folder whose name a shell would read as more words and a command
# (SUMO's window is started through one), with SUMO's record of its light in the work folder.
town="$WORK/o'town; touch pwned"
mkdir "$town"
cp "$FOLDER/crossing.net.xml" "$FOLDER/crossing.det.xml" "$town"
cat >"$town/record.add.xml" <<EOF_RECORD
<additional><timedEvent type="SaveTLSStates" source="C" dest="$WORK/lights.xml"/></additional>
EOF_RECORD
cat >"$town/crossing.txt" <<EOF_CROSSING
network = crossing.net.xml
additional = crossing.det.xml
additional = record.add.xml
EOF_CROSSING
cd "$WORK"

# Six seconds of a run at 20 times real time: two minutes of the PC, four changes of lights.
(printf 1; sleep 6; printf q; while printf 3 2>/dev/null; do sleep 0.1; done) |
  "$CROSSING" --model sumo --sumo-gui --traffic LO=20,NS=20 --speed 20 --seed 2 \
    --sumo-crossing "$town/crossing.txt" --trace "$WORK/trace.csv" >"$WORK/out" 2>"$WORK/err" &
run=$!
window=0
for _ in $(seq 50); do
  "$XWININFO" -root -tree 2>/dev/null | grep -q '"sumo-gui"' && { window=1; break; }
  sleep 0.1
done
[ "$window" = 1 ] || fail "no sumo-gui window on display :$display"
wait $run
status=$?
[ ! -e "$WORK/pwned" ] || fail "a file's name ran as a command"
[ "$status" = 0 ] || fail "crossing --sumo-gui ended with status $status: $(cat "$WORK/err" "$WORK/out")"

# SUMO records at t the light of its step from t, which holds the program's last write before
# the step's end; SUMO's clock starts at the first write that opens a road. Link 0 is road NS's,
# link 1 road LO's. On real time the trace and the board read the PC's clock each for itself, so
# a write that comes within a few milliseconds of a step's end (half a second of the PC
# at 20 times real time, on a loaded machine) may fall on either side of it. SUMO's step is the
# time between its first two records.
step=$(grep -o '<tlsState time="[0-9.]*"' "$WORK/lights.xml" | head -2 | grep -o '[0-9.]*' |
  awk 'NR == 1 { first = $1 } NR == 2 { print $1 - first }')
[ -n "$step" ] || fail "SUMO recorded no light"
compared=$(awk -F, -v step="$step" -v slack=0.5 '
  function hex(text,  digits, n, i) {
    digits = "0123456789abcdef"; n = 0
    for (i = 3; i <= length(text); ++i) n = n * 16 + index(digits, tolower(substr(text, i, 1))) - 1
    return n
  }
  # The light of the program'\''s last write before the instant, as SUMO writes its state.
  function light(instant,  i) {
    lamps = 0
    for (i = 1; i <= writes; ++i) if (at[i] < instant - 1e-6) lamps = value[i]
    return (lamps % 2 ? "G" : "r") (int(lamps / 2) % 2 ? "G" : "r")
  }
  FNR == NR { if ($2 == "data") { at[++writes] = $1; value[writes] = hex($4) } next }
  /<tlsState / {
    match($0, /time="[0-9.]+"/); t = substr($0, RSTART + 6, RLENGTH - 7)
    match($0, /state="[a-zA-Z]+"/); state = substr($0, RSTART + 7, RLENGTH - 8)
    if (start == "") for (i = 1; i <= writes; ++i) if (value[i] % 4 != 0) { start = at[i]; break }
    if (state != light(start + t + step - slack) && state != light(start + t + step + slack)) {
      print "MISMATCH at " t ": " state " for lamps " lamps; exit
    }
    ++compared
  }
  END { print compared + 0 }' "$WORK/trace.csv" "$WORK/lights.xml" 2>&1)
case $compared in
  MISMATCH*) fail "SUMO's light against the trace: $compared" ;;
  *) [ "$compared" -gt "$(awk -v step="$step" 'BEGIN { print int(50 / step) }')" ] ||
    fail "SUMO recorded only $compared states of its light" ;;
esac
finish "sumo-gui: SUMO's window beside the run, its light the program's ($compared steps)"
