#!/bin/bash
# scripts/sumo-comparison in a short form (10 minutes a run, one run, two shares of capacity):
# its two tables have their shape, a row for each policy and three columns for each share, and
# figures that the models can give: the queue model's own discharge (a vehicle every 2 s after
# a start-up of 2 s), SUMO's headway between 1 and 3 s, waits at a light flow of about half a
# red, the unbalanced plans the worst near capacity; its errors are said with no table.
# Usage: sumo_comparison_test.sh SCRIPT CROSSING
set -u
SCRIPT=$1
CROSSING=$2
source "$(dirname "$0")/../support/script_checks.sh"

table=$WORK/table.md
"$SCRIPT" --duration 10m --runs 1 --shares 0.3,0.9 "$CROSSING" >"$table" 2>"$WORK/err" ||
  fail "sumo-comparison: $(cat "$WORK/err")"

# cell LABEL COLUMN: the cell in that column (1 the first after the label) of the row so labelled.
cell() {
  awk -F' *[|] *' -v label="$1" -v column="$2" '$2 == label { print $(column + 2); exit }' "$table"
}
# within VALUE LOW HIGH: VALUE is a number from LOW to HIGH.
within() {
  awk -v v="$1" -v low="$2" -v high="$3" \
    'BEGIN { exit !(v ~ /^[0-9]+([.][0-9]+)?$/ && v + 0 >= low && v + 0 <= high) }'
}

# The discharge: LOW HIGH COLUMN (1 the queue model, 2 SUMO) LABEL.
while read -r low high column label; do
  value=$(cell "$label" "$column")
  within "$value" "$low" "$high" || fail "$label, column $column: '$value', not $low to $high"
done <<EOF_DISCHARGE
1.99 2.01 1 discharge headway (s a vehicle)
1 3 2 discharge headway (s a vehicle)
1.99 2.01 1 start-up loss (s)
0 5 2 start-up loss (s)
13.0 13.2 1 capacity of a road under 30 s / 30 s (vehicles a minute)
10 30 2 capacity of a road under 30 s / 30 s (vehicles a minute)
EOF_DISCHARGE

header='| policy | 0.3: queue model | 0.3: SUMO delay | 0.3: SUMO standing | 0.9: queue model | 0.9: SUMO delay | 0.9: SUMO standing |'
grep -qxF "$header" "$table" || fail "no waits' header for the shares 0.3 and 0.9: $(cat "$table")"
policies=$(grep -A7 -xF "$header" "$table" | tail -n +3 | awk -F' *[|] *' '{ print $2 }' | xargs)
[ "$policies" = "adaptive 40/20 35/25 30/30 25/35 20/40" ] || fail "the policies' rows: $policies"
# Each policy's waits: about half a 30 s red at 0.3 of capacity, a positive figure at 0.9.
for policy in $policies; do
  row=$(grep -F "| $policy |" "$table")
  [ "$(awk -F'|' '{ print NF - 2 }' <<<"$row")" = 7 ] || fail "$policy: not 7 cells: $row"
  for column in 1 2 3; do
    within "$(cell "$policy" $column)" 2 60 || fail "$policy at 0.3, column $column: $row"
  done
  for column in 4 5 6; do
    within "$(cell "$policy" $column)" 0.1 100000 || fail "$policy at 0.9, column $column: $row"
  done
done
# Near capacity a 20 s green cannot keep up where 30 s can, in both models.
for column in 4 5; do
  balanced=$(cell 30/30 $column)
  for policy in 40/20 20/40; do
    awk -v a="$(cell $policy $column)" -v b="$balanced" 'BEGIN { exit !(a > b) }' ||
      fail "at 0.9, column $column: $policy waits no longer than 30/30 ($balanced)"
  done
done
grep -qE '^Rates: 0\.3 of capacity is [0-9.]+ .*, 0\.9 of capacity is .*; 10m a run, 1 run from seed 1' \
  "$table" || fail "no rates line: $(tail -1 "$table")"

# Errors: ARGUMENTS|WHAT STANDARD ERROR SAYS.
while IFS='|' read -r arguments said; do
  read -ra words <<<"$arguments"
  "$SCRIPT" "${words[@]}" "$CROSSING" >"$WORK/out" 2>"$WORK/err"
  status=$?
  [ "$status" -ne 0 ] && [ ! -s "$WORK/out" ] && grep -qF "$said" "$WORK/err" ||
    fail "sumo-comparison $arguments: status $status, $(cat "$WORK/out" "$WORK/err")"
done <<EOF_ERRORS
--shares 0.3,x|fractions of capacity
--shares 0.3,0|more than 0
--runs 0|invalid number of runs
EOF_ERRORS

finish "sumo-comparison: the tables' shape and plausible figures"
