// How long a real-time front end may sleep while the program waits: until the next tick, a
// sooner change of the board it drives, or the sampling interval of a port that cannot tell
// when it changes; never a negative time, which would mean no limit at all.
#include "realmode/host/frontends/idle_wait.h"

#include <gtest/gtest.h>

#include "realmode/board_protocol.h"
#include "realmode/host/devices/simulated_board.h"
#include "realmode/host/devices/virtual_clock.h"
#include "realmode/host/testing/fake_frontend.h"

namespace {

struct RealPort : SimulatedBoard {
  bool changesOnItsOwn() const override { return true; }
};

enum class Expected { nextTick, boardChange, sampling };

struct TimeoutCase {
  const char* what;
  int64_t untilBoardChange;
  bool realPort;
  Expected expected;
};

const TimeoutCase timeoutCases[] = {
    {"nothing but the clock", noBoardChange, false, Expected::nextTick},
    {"a board change before the tick", 1000, false, Expected::boardChange},
    {"a board change after the tick", 10000000, false, Expected::nextTick},
    {"a board change due already", 0, false, Expected::boardChange},
    {"a real port on the bus", noBoardChange, true, Expected::sampling},
    {"a real port and a sooner board change", 300, true, Expected::boardChange},
    {"a real port and a later board change", 2000, true, Expected::sampling},
};

TEST(IdleWait, SleepsUntilTheEarliestPossibleChange) {
  for (const TimeoutCase& c : timeoutCases) {
    VirtualClock time{{2026, 12, 22}, {10, 0, 0}, 0};
    FakeFrontend frontend;
    Machine machine(time, frontend);
    SimulatedBoard board;
    RealPort port;
    machine.ports.attach(0x378, board::registerCount, board);
    if (c.realPort) machine.ports.attach(0x278, board::registerCount, port);
    time.advanceTo(machine.clock.microsecondsUntilNextTick());  // at a tick boundary
    const int64_t untilTick = machine.clock.microsecondsUntilNextTick();
    ASSERT_GT(untilTick, 54000) << "a whole tick ahead";
    const int64_t expected = c.expected == Expected::nextTick      ? untilTick
                             : c.expected == Expected::boardChange ? c.untilBoardChange
                                                                   : samplingMicroseconds;
    EXPECT_EQ(idleTimeoutMicroseconds(machine, c.untilBoardChange), expected) << c.what;
  }
}

}  // namespace
