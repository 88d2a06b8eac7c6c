// The actuated controller on vehicles that come at set instants: a green ends at the minimum
// when nothing crosses, at a gap of the passage time after the last vehicle, at the maximum when
// vehicles keep crossing, and never while the other road has nobody waiting.
#include "realmode/host/lab/actuated_control.h"

#include <gtest/gtest.h>

#include <vector>

namespace {
constexpr int64_t s = 1000000;

// A vehicle every `gap` from `from` up to `to`.
std::vector<Vehicle> every(int64_t gap, int64_t from, int64_t to) {
  std::vector<Vehicle> vehicles;
  for (int64_t at = from; at <= to; at += gap) vehicles.push_back(Vehicle{at, false});
  return vehicles;
}

TEST(ActuatedControl, GapOutMaxOutMinimumGreenAndRest) {
  const ActuatedSettings settings;  // 10 s minimum, 50 s maximum, 3 s passage
  struct Case {
    const char* what;
    std::vector<Vehicle> lo, ns;
    int64_t duration;
    std::vector<int64_t> changes;
  } cases[] = {
      {"minimum green: nothing on LO, NS waiting from 1 s", {}, {{1 * s, false}}, 60 * s, {10 * s}},
      {"gap-out: LO's vehicles every 2 s to 20 s, the green ends 3 s after the last",
       every(2 * s, 2 * s, 20 * s),
       {{1 * s, false}},
       60 * s,
       {23 * s}},
      {"a gap of 4 s after the minimum ends the green 3 s into it; NS's then lasts its minimum",
       [] {
         auto v = every(2 * s, 2 * s, 12 * s);
         v.push_back({16 * s, false});
         return v;
       }(),
       {{1 * s, false}},
       60 * s,
       {15 * s, 25 * s}},
      {"max-out: LO never gaps out, so 50 s after NS's call at 5 s; NS gaps out after its minimum",
       every(2 * s, 1 * s, 200 * s),
       {{5 * s, false}},
       80 * s,
       {55 * s, 65 * s}},
      {"rest: no call on NS, LO's green stays past its maximum",
       every(2 * s, 1 * s, 200 * s),
       {},
       120 * s,
       {}},
      {"a call to a green that gapped out while it rested ends it at once, not in the past",
       every(2 * s, 2 * s, 20 * s),
       {{40 * s, false}},
       60 * s,
       {40 * s}},
      {"NS's own green: its queue of 3 leaves at 12, 14, 16 s; its minimum holds it to 20 s",
       {{11 * s, false}},
       every(1 * s, 1 * s, 3 * s),
       60 * s,
       {10 * s, 20 * s}},
      {"NS's queue of 6 leaves every 2 s to 22 s: gap-out at 25 s",
       {{11 * s, false}},
       every(1 * s, 1 * s, 6 * s),
       60 * s,
       {10 * s, 25 * s}},
  };
  for (const Case& c : cases) {
    ListedArrivals lo(c.lo), ns(c.ns);
    ActuatedRun run = actuatedRun(lo, ns, c.duration, settings);
    EXPECT_EQ(run.changes, c.changes) << c.what;
  }
}

// The controller's greens wait for the lost time too: a queue that starts to move 2 s later
// holds the green 2 s longer.
TEST(ActuatedControl, LostTimeHoldsTheQueueAndTheGreen) {
  ListedArrivals lo({{11 * s, false}}), ns(every(1 * s, 1 * s, 3 * s));
  ActuatedRun run = actuatedRun(lo, ns, 60 * s, ActuatedSettings{}, 2 * s);
  EXPECT_EQ(run.changes, (std::vector<int64_t>{10 * s, 21 * s}));
  EXPECT_EQ(run.tallies[trafficNS].passed, 3);
  EXPECT_EQ(run.tallies[trafficLO].totalWaitMicroseconds, 10 * s + 4 * s);
}
}  // namespace
