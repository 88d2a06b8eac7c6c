#!/bin/bash
# crossing in a terminal with room for the panel beside the screen: the menus, a run with keys
# and simulated vehicles, the panel's lamps following the lights into the next phase, its keys
# and what it says of the run and the port, the quit, a run on another port than the board's,
# and menu choice 3 leaving the terminal as it was.
CROSSING=$1
. "$(dirname "$0")/tmux_harness.sh"

start 115 30
wait_for "Selecione sua opcao (1, 2 ou 3)"
expect_cells 0 82 "Board at 378h (simulated)" "panel title"
expect_lamps red red none "before the first run"
wait_for "No port is driven yet."
wait_for "Menu keys:"

keys 7
wait_for "Foi digitada uma opcao invalida"
keys 2
wait_for "2: Selecionar Porta Paralela"
keys 3
wait_for "1: Iniciar Simulacao"

keys 1
wait_for "Politica de escalonamento nivel 3"
expect_cells 0 0 "Sinal iniciado..." "row 0"
expect_cells 1 0 "Politica de escalonamento nivel 3" "header and level"
expect_cells 4 28 "█       █" "road NS"
expect_cells 9 25 "│" "arrow stem"
expect_cells 12 7 "▄▄▄" "upper edge"
expect_cells 12 32 "F" "road NS closed"
expect_cells 14 36 "A" "road LO open"
expect_cells 14 50 "0" "countLO"
expect_lamps red green none "road LO's phase"
wait_for " Data 02h  Status 00h"
wait_for "Program drives 378h."
wait_for "A run is going on."
wait_for " a, F1  vehicle on road LO"
wait_for "A = open (aberto), F = closed"
wait_for "nivel 3: green LO 30, NS 30 s"  # what the header's level means

keys a
expect_cells 14 50 "1  " "a vehicle key on the open road is counted"
keys F1
wait_for " Sensors 1: vehicle on road LO"
expect_cells 14 50 "2  " "a simulated vehicle on the open road is counted"
wait_for " Sensors 0: no vehicle"
day_before=$(date +%d/%m/%y)
keys F2
wait_for " Sensors 3: vehicle on road NS"
wait_for " Data 06h  Status"
expect_lamps red green yellow "an infraction on road NS"
expect_cells 14 6 "$day_before" "infraction stamp dated on either side of midnight" \
  "$(date +%d/%m/%y)"
expect_cells 14 50 "2  " "the infraction counts no vehicle"

# Road LO's first phase lasts 30 seconds; then road NS opens and the infraction ends.
wait_for " Data 01h  Status 00h" 30
expect_cells 12 32 "A" "road NS open"
expect_cells 14 36 "F" "road LO closed"
expect_cells 20 32 "0" "countNS shown when road NS opens"
expect_lamps green red none "road NS's phase"
keys s
expect_cells 20 32 "1" "a vehicle on the open road NS is counted"

keys q
wait_for "Selecione sua opcao (1, 2 ou 3)"
expect_cells 23 0 "Selecione sua opcao (1, 2 ou 3)" "the banner again, below the picture"
wait_for " Data 01h"  # the lights keep their last pattern
wait_for "No run: lamps as last set."

# LPT2: the program drives 278h, where no board is; the panel says so.
keys 2
wait_for "2: Selecionar Porta Paralela"
keys 2
wait_for "4: LPT4"
keys 2
wait_for_prompt_after_run
keys 1
wait_for "Program drives 278h, not 378h"
wait_for " a      vehicle on road LO"  # F1 and F2 reach no sensor that the program reads
expect_cells 0 82 "Board at 378h (simulated)" "the panel still shows the board"
wait_for " Data 01h"  # the board's lamps are not driven
keys q
wait_for_prompt_after_run
keys 3
expect_ended 0 "menu choice 3"
finish
