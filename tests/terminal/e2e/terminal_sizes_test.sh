#!/bin/bash
# crossing on terminals of other sizes: too small for the screen (a message, then the picture
# once enlarged), 80x24 (a window of the screen and the rows it hides), the panel below the
# screen, and the hint when neither fits.
CROSSING=$1
. "$(dirname "$0")/tmux_harness.sh"

resize() { tmux -L "$SOCKET" resize-window -t e2e -x "$1" -y "$2"; }

# The default size of a new terminal window: the menu, a run, and after it the menu again with
# the line that says which rows the window leaves out.
start 80 24
wait_for "Selecione sua opcao (1, 2 ou 3)"
expect_cells 14 0 "Selecione sua opcao (1, 2 ou 3)" "80x24: the menu where the program wrote it"
keys 1
wait_for "Politica de escalonamento nivel 3"
expect_cells 1 0 "Politica de escalonamento nivel 3" "80x24: the run's header"
expect_cells 12 32 "F" "80x24: the picture"
keys q
wait_for "Screen rows 1-2 not shown: a terminal of 25 rows shows them"
expect_cells 21 0 "Selecione sua opcao (1, 2 ou 3)" "80x24: the prompt in the window"
keys 3
expect_ended 0 "menu choice 3 at 80x24"
stop

start 70 20
wait_for "crossing needs a terminal of at least 80x24; this one is 70x20."
resize 115 30
wait_for "Selecione sua opcao (1, 2 ou 3)"
wait_for "Board at 378h (simulated)"
keys 1
wait_for "Politica de escalonamento nivel 3"
resize 79 30
wait_for "this one is 79x30"
resize 80 34
wait_for "Politica de escalonamento nivel 3"
expect_cells 12 32 "F" "the picture after the resize"
expect_cells 26 0 "Board at 378h" "panel below: title"
expect_cells 30 0 " Data 02h" "panel below: the first column"
expect_cells 26 40 "Run keys (lower case only):" "panel below: the second column"
resize 90 26
wait_for "Board panel: make the terminal 112 columns wide or 34 rows high"
expect_cells 25 0 "Board panel" "the hint on the spare row"
keys q
wait_for_prompt_after_run
keys 3
expect_ended 0 "menu choice 3 after resizes"
finish
