// A fully actuated two-phase controller, the field's usual alternative to a fixed plan: each
// road's green lasts at least its minimum; after that it ends when no vehicle has crossed the
// stop line for the passage time (gap-out) or when it has lasted the maximum since the other
// road first had a vehicle waiting (max-out), but only while the other road has one waiting:
// with no call on the other road the green rests where it is. Road LO opens first. Like the
// program, it changes the lights in one step, with no amber and no all-red time.
#pragma once

#include <stdint.h>

#include <array>
#include <vector>

#include "realmode/host/lab/traffic_model.h"

struct ActuatedSettings {
  int64_t minimumGreenMicroseconds = 10000000;
  int64_t maximumGreenMicroseconds = 50000000;
  int64_t passageMicroseconds = 3000000;
};

struct ActuatedRun {
  PerRoad<RoadTally> tallies;
  std::vector<int64_t> changes;  // the instants at which the other road got the green
};

// The vehicles of lo and ns under the controller for `duration`, the queues starting to move
// lostMicroseconds after each green opens, the tallies counting from warmUpMicroseconds.
ActuatedRun actuatedRun(ArrivalSource& lo, ArrivalSource& ns, int64_t duration,
                        const ActuatedSettings& settings, int64_t lostMicroseconds = 0,
                        int64_t warmUpMicroseconds = 0);
