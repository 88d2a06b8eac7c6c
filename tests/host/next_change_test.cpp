// How long a machine whose program only waits may let pass: until the next tick, a sooner
// change that a device has scheduled (both of the PC's time, the host's shorter at --speed),
// or the sampling interval of a port that cannot tell when it changes; never a negative time,
// which would mean no limit at all.
#include <gtest/gtest.h>

#include <limits>

#include "realmode/board_protocol.h"
#include "realmode/host/machine/machine.h"
#include "realmode/host/testing/fake_frontend.h"

namespace {

// A device whose next change is scheduled that far ahead, and a real port's stand-in.
struct Scheduled : PortDevice {
  uint8_t read(uint16_t) override { return 0; }
  void write(uint16_t, uint8_t) override {}
  int64_t microsecondsUntilChange() const override { return until; }
  int64_t until = never;
};
struct RealPort : Scheduled {
  bool changesOnItsOwn() const override { return true; }
};

constexpr int64_t none = never;
constexpr int64_t untilTick = 54926;  // of the PC's time, from midnight to the first tick

struct NextChangeCase {
  const char* what;
  int speed;
  int64_t untilDeviceChange;  // of the PC's time
  bool realPort;
  int64_t expected;  // of the host's time
};

const NextChangeCase nextChangeCases[] = {
    {"nothing but the clock", 1, none, false, untilTick},
    {"a device's change before the tick", 1, 1000, false, 1000},
    {"a device's change after the tick", 1, 10000000, false, untilTick},
    {"a device's change due already", 1, 0, false, 0},
    {"a real port on the bus", 1, none, true, samplingMicroseconds},
    {"a real port and a sooner change", 1, 300, true, 300},
    {"a real port and a later change", 1, 2000, true, samplingMicroseconds},
    {"the tick at ten times real time", 10, none, false, (untilTick + 9) / 10},
    {"a change at ten times real time", 10, 5000, false, 500},
    {"a real port at ten times real time", 10, 20000, true, samplingMicroseconds},
};

TEST(Machine, TheNextChangeIsTheEarliestThatCanCome) {
  for (const NextChangeCase& c : nextChangeCases) {
    int64_t hostNow = 0;
    PacedTimeSource time(
        c.speed, [&] { return hostNow; }, 0);  // local midnight, a tick boundary
    FakeFrontend frontend;
    Machine machine(time, frontend);
    Scheduled device;
    device.until = c.untilDeviceChange;
    RealPort port;
    machine.ports.attach(0x378, board::registerCount, device);
    if (c.realPort) machine.ports.attach(0x278, board::registerCount, port);
    ASSERT_EQ(machine.clock.microsecondsUntilNextTick(), untilTick) << c.what;
    EXPECT_EQ(machine.microsecondsUntilNextChange(), c.expected) << c.what;
  }
}

}  // namespace
