// The scripted machine's virtual time while the program waits: it jumps to the next instant at
// which anything can change, so a run takes few operations, yet every scripted key and sensor
// value, and every change that a device schedules itself, is seen at its instant, and every
// second of a phase still lasts exactly 18 ticks, on both builds.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "crossing/crossing_state.h"
#include "tests/crossing/crossing_scenario.h"

namespace {

constexpr int64_t phaseTicks = 30 * 18;  // road LO's first green and the NS green after it

// The BIOS tick count (not cut to 16 bits) at an instant of a run that starts at 10:00:00.
int64_t ticksAt(int64_t at) {
  constexpr int64_t runStartSinceMidnight = seconds(10 * 3600);
  return biosTicksAt(runStartSinceMidnight + at);
}

BOTH_BUILDS_SUITE(VirtualTime, CrossingScenario);

TEST_P(VirtualTime, AWaitingRunTakesAFewOperationsATick) {
  const int64_t limit = seconds(29);
  RunResult result = runScenario(Scenario{.keys = {{0, "1"}}, .limit = limit});
  EXPECT_EQ(result.ending, Ending::timeLimit);
  EXPECT_EQ(result.endedAt, limit) << "the last jump stops at the limit, not beyond";
  const int64_t ticks = ticksAt(limit) - ticksAt(0);
  EXPECT_LT(result.operations, 20 * ticks)
      << "without the jump, a call every " << microsecondsPerCall << " us makes "
      << limit / microsecondsPerCall << " operations";
}

struct EventCase {
  const char* what;
  Scenario scenario;
};

// Road LO is open at eventAt, between two ticks: a vehicle on road NS is an infraction, and
// the infraction signal is written by the poll that sees it. In the third case the board's
// lines show road NS from eventAt because a vehicle's pulse on road LO ends then: the board's
// own schedule, which the script does not know.
const int64_t eventAt = seconds(5) + 20011;
const int64_t pulseFrom = eventAt - sensorPulseMicroseconds;

const EventCase eventCases[] = {
    {"a key", Scenario{.keys = {{0, "1"}, {eventAt, "s"}}, .limit = seconds(7)}},
    {"a sensor value",
     Scenario{.keys = {{0, "1"}}, .sensors = {{eventAt, sensorVehicleNS}}, .limit = seconds(7)}},
    {"the end of a pulse", Scenario{.keys = {{0, "1"}},
                                    .sensors = {{pulseFrom, sensorVehicleNS}},
                                    .pulses = {{pulseFrom, sensorVehicleLO}},
                                    .limit = seconds(7)}},
};

TEST_P(VirtualTime, AnEventBetweenTwoTicksIsSeenAtItsInstant) {
  for (const EventCase& c : eventCases) {
    RunResult result = runScenario(c.scenario);
    std::vector<int64_t> infractions;
    for (const PortWrite& w : writesTo(result, parallel_ports::lpt1))
      if ((w.value & infractionSignal) != 0) infractions.push_back(w.at);
    ASSERT_EQ(infractions.size(), 1u) << c.what;
    EXPECT_GE(infractions[0], eventAt) << c.what;
    EXPECT_LE(infractions[0] - eventAt, 3 * microsecondsPerCall)
        << c.what << ": the poll right after the event sees it, not one after the next tick";
  }
}

TEST_P(VirtualTime, EverySecondOfAPhaseLastsExactlyEighteenTicks) {
  RunResult result = runScenario(Scenario{.keys = {{0, "1"}}, .limit = seconds(62)});
  std::vector<int64_t> starts = phaseStarts(result);
  ASSERT_GE(starts.size(), 3u);
  EXPECT_EQ(ticksAt(starts[1]) - ticksAt(starts[0]), phaseTicks);
  EXPECT_EQ(ticksAt(starts[2]) - ticksAt(starts[1]), phaseTicks);
}

}  // namespace
