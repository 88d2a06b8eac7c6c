// What the benchmarks of crossing's one-second pause stand on: the host's real clock, a board at
// LPT1, the terminal front end on a pseudo-terminal with the board's panel, the machine
// installed and the program's state afresh.
#pragma once

#include <memory>

#include "crossing/crossing_state.h"
#include "realmode/host/devices/pc_clock.h"
#include "realmode/host/devices/simulated_board.h"
#include "realmode/host/rig/board_watch.h"
#include "realmode/host/testing/pty_terminal.h"
#include "realmode/parallel_ports.h"

struct PauseBench {
  explicit PauseBench(SimulatedBoard& board) : machine(time, terminal.frontend) {
    machine.ports.attach(parallel_ports::lpt1, board::registerCount, board);
    watch = std::make_unique<BoardWatch>(
        machine, PanelBoard{&board, parallel_ports::lpt1, &board, ""}, LabReadout{});
    terminal.frontend.attach(machine, watch.get());
    installMachine(machine);
    resetCrossingState();
  }

  PtyTerminal terminal{25, 112};
  HostTimeSource time;
  Machine machine;
  std::unique_ptr<BoardWatch> watch;
};
