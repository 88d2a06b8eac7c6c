#!/bin/bash
# crossing from a build without SUMO: every way to a crossing on SUMO (a simulated run, several,
# a run in real time, SUMO's window, a user's own crossing, before its file is read) is refused
# with status 2 and the reason, nothing run.
# Usage: sumo_not_built_test.sh CROSSING
set -u
CROSSING=$1
source "$(dirname "$0")/../support/script_checks.sh"

while read -r arguments; do
  read -ra words <<<"$arguments"
  timeout 20 "$CROSSING" "${words[@]}" </dev/null >"$WORK/out" 2>"$WORK/err"
  status=$?
  [ "$status" = 2 ] && [ ! -s "$WORK/out" ] &&
    grep -qxF "crossing: this crossing is built without SUMO: --model sumo is not available" \
      "$WORK/err" || fail "crossing $arguments: status $status, $(cat "$WORK/out" "$WORK/err")"
done <<EOF_RUNS
--simulate 1m --model sumo
--simulate 1m --model sumo --traffic LO=5 --runs 2 --json
--model sumo --traffic LO=5
--model sumo --sumo-gui --traffic LO=5
--simulate 1m --model sumo --sumo-crossing /nonexistent/crossing.txt
EOF_RUNS

finish "crossing without SUMO: a crossing on SUMO refused"
