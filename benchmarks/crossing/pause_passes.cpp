// Passes per second of crossing's one-second pause on the simulated board, with the host's
// real clock and the terminal front end's onCall in the loop (rendering to a pseudo-terminal
// every 10 ms). Each pass is one sensor poll and one tick read; the status reads of the board
// count the passes.
#include <stdio.h>

#include "crossing/crossing_state.h"
#include "crossing/phase_cycle.h"
#include "realmode/host/devices/monotonic_clock.h"
#include "realmode/host/devices/pc_clock.h"
#include "realmode/host/devices/simulated_board.h"
#include "realmode/host/testing/pty_terminal.h"
#include "realmode/parallel_ports.h"

namespace {
constexpr int pauses = 3;

// The simulated board, counting the reads of its status register.
class CountingBoard : public SimulatedBoard {
 public:
  uint8_t read(uint16_t offset) override {
    if (offset == board::statusRegister) ++statusReads;
    return SimulatedBoard::read(offset);
  }
  long statusReads = 0;
};
}  // namespace

int main() {
  PtyTerminal terminal(25, 112);
  HostTimeSource time;
  Machine machine(time, terminal.frontend);
  CountingBoard board;
  machine.ports.attach(parallel_ports::lpt1, board::registerCount, board);
  terminal.frontend.attach(machine, PanelBoard{&board, parallel_ports::lpt1, &board, ""});
  installMachine(machine);
  resetCrossingState();

  printf("one-second pause, simulated board, host clock, terminal front end\n");
  for (int i = 0; i < pauses; ++i) {
    long before = board.statusReads;
    int64_t start = monotonicMicroseconds();
    pauseOneSecond();
    terminal.drain();
    double elapsed = (monotonicMicroseconds() - start) / 1e6;
    long passes = board.statusReads - before;
    printf("pause %d: %.3f s, %ld passes, %.0f passes per second\n", i + 1, elapsed, passes,
           passes / elapsed);
  }
  return 0;
}
