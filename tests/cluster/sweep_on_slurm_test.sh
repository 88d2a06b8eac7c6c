#!/usr/bin/env bash
# scripts/sweep-on-slurm on a real one-node Slurm cluster started here: the merged sweep equals
# the one-machine sweep byte for byte; a share that fails is told and, run again, is the only
# one submitted; the cluster then stopped with nothing left running and nothing written outside
# the test's folder. Prints how long the cluster took to take jobs and a 4-share array from its
# submission to the merged table. Needs root for the daemons and a PID namespace (skipped
# otherwise, status 77).
#   sweep_on_slurm_test.sh SCRIPT CROSSING
set -u
script=$1 crossing=$2

if [ "$(id -u)" -ne 0 ]; then
  echo "skipped: the cluster's daemons (munged, slurmctld, slurmd) run as root"
  exit 77
fi
# The daemons and every job in a PID namespace of their own, all ended with the test.
if [ -z "${CLUSTER_TEST_NAMESPACE-}" ]; then
  if ! unshare --pid --fork --mount-proc true 2>/dev/null; then
    echo "skipped: no PID namespace may be made here (a container without CAP_SYS_ADMIN?)," \
      "and the cluster's job steps would outlive the test"
    exit 77
  fi
  exec unshare --pid --fork --kill-child --mount-proc env CLUSTER_TEST_NAMESPACE=1 \
    bash "$0" "$@"
fi

here=$(dirname "$0")
source "$here/../support/script_checks.sh"
source "$here/one_node_cluster.sh"
trap 'stop_cluster; rm -rf "$WORK"' EXIT
touch "$WORK/started"

seconds_since() { awk -v from="$1" -v to="$EPOCHREALTIME" 'BEGIN { printf "%.2f", to - from }'; }

sweep=(--simulate 1h --sweep LO=2..8/2,NS=2..8/2 --runs 3 --seed 5)
"$crossing" "${sweep[@]}" >"$WORK/one-machine.txt" || fail "the one-machine sweep"
"$crossing" "${sweep[@]}" --json >"$WORK/one-machine.json" || fail "the one-machine JSON"

# Refused before anything is submitted: status 2 and the reason. No cluster is needed yet.
refusals=(
  "--seed|every share must draw the same traffic|--simulate 1h --sweep LO=2..8/2,NS=2..8/2"
  "--json|gives each task --cells K/N --json itself|${sweep[*]} --json"
  "--cells|gives each task --cells K/N --json itself|${sweep[*]} --cells=1/4"
)
for refusal in "${refusals[@]}"; do
  IFS='|' read -r what reason options <<<"$refusal"
  read -r -a options <<<"$options"
  "$script" --shares 4 --folder "$WORK/refused" --crossing "$crossing" -- "${options[@]}" \
    >/dev/null 2>"$WORK/refused.err"
  status=$?
  [ "$status" -eq 2 ] || fail "$what: status $status, not 2"
  grep -q -- "$reason" "$WORK/refused.err" || fail "$what: no reason: $(<"$WORK/refused.err")"
  [ ! -e "$WORK/refused/job" ] || fail "$what: submitted all the same"
done

start=$EPOCHREALTIME
start_cluster || exit 1
echo "the one-node cluster up and accepting jobs: $(seconds_since "$start") s"

start=$EPOCHREALTIME
"$script" --shares 4 --folder "$WORK/whole" --crossing "$crossing" -- "${sweep[@]}" \
  >"$WORK/merged.txt" 2>"$WORK/whole.err" || fail "the sweep: $(<"$WORK/whole.err")"
echo "a 4-share array of the small sweep, submitted to merged: $(seconds_since "$start") s"
cmp -s "$WORK/merged.txt" "$WORK/one-machine.txt" ||
  fail "the merged table differs from the one-machine sweep's: $(diff "$WORK/merged.txt" \
    "$WORK/one-machine.txt")"
grep -q "shares 1-4 of 4 submitted" "$WORK/whole.err" || fail "the submission not told"

# Share 3 fails once, in a crossing that notes each share it is asked for.
cat >"$WORK/crossing-failing-once" <<WRAPPER
#!/usr/bin/env bash
share=\$(printf '%s\n' "\$@" | grep -A1 -x -- --cells | tail -n 1)
[ -z "\$share" ] || echo "\$share" >>"$WORK/shares-run"
if [ "\$share" = 3/4 ] && [ ! -e "$WORK/failed-once" ]; then
  touch "$WORK/failed-once"
  echo "share 3 made to fail" >&2
  exit 7
fi
exec "$crossing" "\$@"
WRAPPER
chmod +x "$WORK/crossing-failing-once"
retry() {
  "$script" --shares 4 --folder "$WORK/retry" --crossing "$WORK/crossing-failing-once" --json \
    "$@" -- "${sweep[@]}"
}

retry --no-wait >"$WORK/no-wait.out" 2>"$WORK/no-wait.err"
status=$?
[ "$status" -eq 0 ] || fail "--no-wait: status $status: $(<"$WORK/no-wait.err")"
[ ! -s "$WORK/no-wait.out" ] || fail "--no-wait wrote a table before the shares were done"
[ -e "$WORK/retry/job" ] || fail "--no-wait: no job noted in the folder"

retry >"$WORK/failed.out" 2>"$WORK/failed.err"
status=$?
[ "$status" -eq 1 ] || fail "a failed share: status $status, not 1"
grep -q "share 3 of 4 failed (crossing's exit status 7)" "$WORK/failed.err" ||
  fail "the failed share not told: $(<"$WORK/failed.err")"
grep -q "share 3 made to fail" "$WORK/failed.err" || fail "the failed share's log not shown"
grep -q "share [124] of 4 failed" "$WORK/failed.err" && fail "a good share told as failed"

retry >"$WORK/retried.json" 2>"$WORK/retried.err" ||
  fail "the share run again: $(<"$WORK/retried.err")"
grep -q "share 3 of 4 submitted" "$WORK/retried.err" || fail "not only share 3 submitted again"
[ "$(sort "$WORK/shares-run" | tr '\n' ' ')" = "1/4 2/4 3/4 3/4 4/4 " ] ||
  fail "the shares run: $(sort "$WORK/shares-run" | tr '\n' ' ')"
cmp -s "$WORK/retried.json" "$WORK/one-machine.json" ||
  fail "the merged JSON differs from the one-machine sweep's"

"$script" --shares 3 --folder "$WORK/retry" --crossing "$crossing" -- "${sweep[@]}" \
  >/dev/null 2>"$WORK/other.err"
status=$?
[ "$status" -eq 2 ] && grep -q "holds the shares of another sweep" "$WORK/other.err" ||
  fail "another sweep in the same folder: status $status: $(<"$WORK/other.err")"

stop_cluster
left=$(cluster_processes)
[ -z "$left" ] || fail "left running after the stop: $left"
# Where Slurm and munge keep their files by default.
written=$(find /etc /run /var/lib /var/log /var/spool /dev/shm -xdev -newer "$WORK/started" \
  \( -path '*slurm*' -o -path '*munge*' \) 2>/dev/null)
[ -z "$written" ] || fail "written outside the test's folder: $written"

finish
