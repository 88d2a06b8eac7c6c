#!/bin/bash
# crossing in a terminal as a traffic lab: the PC's clock 20 times real time and random
# traffic on the simulated board. The panel shows the speed, the traffic and its seed; the
# phases follow one another 20 times as fast, and the traffic's vehicles are counted.
CROSSING=$1
. "$(dirname "$0")/tmux_harness.sh"

start 115 30 --speed 20 --traffic LO=30,NS=30 --seed 77
wait_for "Selecione sua opcao (1, 2 ou 3)"
wait_for "Clock 20x real time"
wait_for "Vehicles/min  LO 30  NS 30"
wait_for " Seed 77"
wait_for " Waiting      LO 0  NS 0"

keys 1
wait_for "Politica de escalonamento nivel"
# Road LO's 30 s of the PC last 1.5 s here; the vehicles of road NS wait, then leave.
wait_for " Data 01h" 10
expect_cells 12 32 "A" "road NS open"
# Road LO's counter keeps its first green's count while NS is open: 30 vehicles a minute
# bring some in 30 s.
count=$(cells 14 50 3 | tr -d ' ')
[ -n "$count" ] && [ "$count" -gt 0 ] || fail "no vehicle of the traffic counted on road LO: '$count'"
wait_for " Data 02h" 10

keys q
wait_for_prompt_after_run
keys 3
expect_ended 0 "menu choice 3"
finish
