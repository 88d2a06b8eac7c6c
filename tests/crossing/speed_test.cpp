// --speed: the PC's clock runs N times as fast as the host's, so the program's phases last
// 1/N of their time on the host. The program runs here on a machine whose host clock is
// scripted (it moves on by a fixed step at every platform call) and whose PC clock is the
// paced one the executable uses.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "crossing/crossing_state.h"
#include "realmode/host/devices/simulated_board.h"
#include "realmode/host/machine/machine.h"
#include "realmode/host/machine/run_program.h"
#include "realmode/host/testing/fake_frontend.h"
#include "realmode/parallel_ports.h"
#include "realmode/realmode.h"
#include "tests/crossing/crossing_scenario.h"

namespace {
constexpr int64_t hostMicrosecondsPerCall = 10;

struct Write {
  int64_t hostAt;
  uint8_t value;
};

// Starts a run, lets the host clock reach quitAt, quits and leaves.
std::vector<Write> runAtSpeed(int speed, int64_t quitAt) {
  int64_t now = 0;  // the host's clock
  FakeFrontend host;
  PacedTimeSource pcTime(
      speed, [&] { return now; }, localMicrosecondsOf({2026, 12, 22}, {10, 0, 0}));
  Machine machine(pcTime, host);
  bool quitTyped = false;
  host.onEachCall = [&] {
    now += hostMicrosecondsPerCall;
    if (now >= quitAt && !quitTyped) {
      machine.keys.push('q');
      quitTyped = true;
    }
  };
  std::string menuKeys = "13";
  host.onAwaitKey = [&] {
    if (menuKeys.empty()) throw ProgramExit{-1};
    machine.keys.push(static_cast<uint8_t>(menuKeys.front()));
    menuKeys.erase(0, 1);
  };
  SimulatedBoard board;
  machine.ports.attach(parallel_ports::lpt1, board::registerCount, board);
  std::vector<Write> writes;
  machine.ports.addWriteTap([&](uint16_t, uint8_t value) { writes.push_back(Write{now, value}); });
  EXPECT_EQ(runProgram(machine), 0) << "the run ends with q and the program with 3";
  return writes;
}

TEST(Speed, APhaseOfThePcLastsOneNthOfItsTimeOnTheHost) {
  // The first two phases are 30 s of the PC each (level 3, no vehicles): 540 ticks.
  const double phaseMicroseconds = 30 * phaseSecondMicroseconds;
  for (int speed : {1, 10, 100}) {
    const double hostPhase = phaseMicroseconds / speed;
    std::vector<Write> writes = runAtSpeed(speed, static_cast<int64_t>(2.5 * hostPhase));
    ASSERT_GE(writes.size(), 4u) << "speed " << speed;
    EXPECT_EQ(writes[2].value, lightNSOpen);
    EXPECT_EQ(writes[3].value, lightLOOpen);
    // Within one tick of the PC and one host step: where in its tick a phase starts.
    const double tolerance = tickMicroseconds / speed + hostMicrosecondsPerCall;
    EXPECT_NEAR(writes[2].hostAt - writes[1].hostAt, hostPhase, tolerance) << "speed " << speed;
    EXPECT_NEAR(writes[3].hostAt - writes[2].hostAt, hostPhase, tolerance) << "speed " << speed;
  }
}

}  // namespace
