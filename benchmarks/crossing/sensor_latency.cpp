// How soon crossing reads a change of the simulated board's sensor lines while it waits in its
// one-second pause: the host's real clock, the terminal front end on a pseudo-terminal, and F1
// typed into it, which stands a vehicle on road LO's sensor for half a second. Two changes a
// key: the lines go to 1 when the front end reads the key, and back to 0 when the pulse ends,
// at an instant the front end itself has scheduled. The board records the first status read
// that sees each change.
#include <stdio.h>

#include <algorithm>
#include <atomic>
#include <thread>
#include <vector>

#include "benchmarks/crossing/pause_bench.h"
#include "crossing/phase_cycle.h"
#include "realmode/host/devices/monotonic_clock.h"
#include "realmode/host/devices/simulated_board.h"

namespace {
constexpr int pulses = 12;
constexpr int64_t betweenKeysMicroseconds = 700000;  // longer than a pulse
constexpr const char* f1OnXterm = "\x1bOP";

struct SeenChange {
  int64_t at;
  uint8_t lines;
};

// The simulated board, recording when a status read first sees new sensor lines.
class TimingBoard : public SimulatedBoard {
 public:
  uint8_t read(uint16_t offset) override {
    if (offset == board::statusRegister && sensorLines() != lastSeen_) {
      lastSeen_ = sensorLines();
      seen.push_back(SeenChange{monotonicMicroseconds(), lastSeen_});
    }
    return SimulatedBoard::read(offset);
  }
  std::vector<SeenChange> seen;

 private:
  uint8_t lastSeen_ = board::sensorsNone;
};

double median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  return values[values.size() / 2];
}
}  // namespace

int main() {
  TimingBoard board;
  PauseBench bench(board);
  PtyTerminal& terminal = bench.terminal;

  // The typist also reads the front end's output, as a terminal would.
  auto readOutputFor = [&terminal](int64_t microseconds) {
    for (int64_t until = monotonicMicroseconds() + microseconds; monotonicMicroseconds() < until;) {
      terminal.drain();
      usleep(1000);
    }
  };
  std::atomic<bool> typing{true};
  std::vector<int64_t> typedAt;
  std::thread typist([&] {
    for (int i = 0; i < pulses; ++i) {
      readOutputFor(betweenKeysMicroseconds);
      typedAt.push_back(monotonicMicroseconds());
      terminal.type(f1OnXterm);
    }
    readOutputFor(betweenKeysMicroseconds);
    typing = false;
  });
  while (typing) pauseOneSecond();
  typist.join();

  std::vector<double> onLatency, offLatency;
  for (int64_t typed : typedAt) {
    auto on = std::find_if(board.seen.begin(), board.seen.end(), [typed](const SeenChange& c) {
      return c.at >= typed && c.lines == board::sensorsVehicleLO;
    });
    if (on == board.seen.end() || on + 1 == board.seen.end()) continue;
    onLatency.push_back((on->at - typed) / 1000.0);
    offLatency.push_back(((on + 1)->at - on->at - sensorPulseMicroseconds) / 1000.0);
  }
  printf("sensor changes on the simulated board, read by crossing's one-second pause, %zu pulses\n",
         onLatency.size());
  printf(
      "  F1 written to the terminal -> first status read seeing the vehicle: median %.3f ms, "
      "max %.3f ms\n    (an upper bound: it holds the terminal's delivery of the key)\n",
      median(onLatency), *std::max_element(onLatency.begin(), onLatency.end()));
  printf(
      "  the pulse's scheduled end -> first status read seeing no vehicle: median %.3f ms, "
      "max %.3f ms\n    (the end reckoned from the read that saw the pulse start, which comes "
      "microseconds\n    after the front end starts it)\n",
      median(offLatency), *std::max_element(offLatency.begin(), offLatency.end()));
  return 0;
}
