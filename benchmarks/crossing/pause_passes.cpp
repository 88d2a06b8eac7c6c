// The cost of one pass of crossing's one-second pause when the program is not idle: passes per
// second on the simulated board, with the host's real clock and the terminal front end's onCall
// in the loop (rendering to a pseudo-terminal every 10 ms). Each pass is one key poll, one
// status read and one tick read. The board's sensor lines change at every read (through four
// values that are no vehicle, so that the panel's reads in between never bring a value back),
// so that no pass is idle and the machine never waits: the figure is the operations' own
// overhead, not what a waiting run costs.
#include <stdio.h>

#include "benchmarks/crossing/pause_bench.h"
#include "crossing/phase_cycle.h"
#include "realmode/host/devices/monotonic_clock.h"
#include "realmode/host/devices/simulated_board.h"

namespace {
constexpr int pauses = 3;

constexpr uint8_t noVehicle[] = {0x00, 0x08, 0x04, 0x0C};
constexpr size_t noVehicleCount = sizeof noVehicle / sizeof noVehicle[0];

// The simulated board, counting the reads of its status register, whose sensor lines change at
// every read.
class BusyBoard : public SimulatedBoard {
 public:
  uint8_t read(uint16_t offset) override {
    if (offset == board::statusRegister) {
      setSensorLines(noVehicle[++statusReads % noVehicleCount]);
    }
    return SimulatedBoard::read(offset);
  }
  long statusReads = 0;
};
}  // namespace

int main() {
  BusyBoard board;
  PauseBench bench(board);
  PtyTerminal& terminal = bench.terminal;

  printf(
      "one-second pause, simulated board, host clock, terminal front end; the sensor lines\n"
      "change at every read, so no pass is idle: the cost of one pass when the program is not\n"
      "idle (the operations' overhead), not of a waiting run\n");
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
