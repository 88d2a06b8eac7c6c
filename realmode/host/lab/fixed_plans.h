// Fixed plans: the lights changed on a timetable instead of by the policy, timed as the program
// times its greens, so that comparing them with an adaptive run measures the policy alone. The
// program counts a green of N s down as N waits of 18 BIOS ticks (65,536 / 1,193,182 s each),
// each wait from the tick count at its start: its "30 s" green is 540 ticks, 29.66 s. It changes
// both roads' lamps in one write, a fixed few calls after the tick that ends the countdown, with
// no yellow and no all-red time between.
#pragma once

#include <stdint.h>

#include <string>
#include <vector>

#include "realmode/host/lab/lab_program.h"
#include "realmode/host/lab/traffic_model.h"

// A plan by its split, road LO's green and road NS's: "40/20".
std::string planName(const SignalPlan& plan);

// When a run of the program changes its lights, on the PC's elapsed clock (which starts at local
// midnight, where the tick count starts again at 0).
struct LightsTiming {
  int64_t startAt;             // the write that first opens road LO: the traffic's instant 0
  int64_t firstCountdownTick;  // the tick count at which the first green's countdown starts
  int64_t writeDelay;          // microseconds from the tick that ends a green to the lamps' write
};

// A plan on its own: road LO opens at startAt and its countdown starts in that instant's tick.
LightsTiming timingFrom(int64_t startAt);
// The timing of a run of the program: its first opening, and the write that ended its first
// green of firstGreenSeconds (the countdown and the write delay are read off that write).
LightsTiming timingOfRun(int64_t startAt, int64_t firstChangeAt, int firstGreenSeconds);

// The instant after `seconds` of the program's countdown begun at `at`.
int64_t afterCountdown(int64_t at, int seconds);

// A plan's capacity on a road, vehicles a minute: the whole vehicles its green serves from a
// standing queue with that start-up lost time, once a cycle.
double planCapacityPerMinute(const SignalPlan& plan, TrafficRoad road, int64_t lostMicroseconds);

// The instants at which the plan changes the lights, on the traffic's clock (road LO opens at
// 0, each instant gives the other road the green), before `duration`.
std::vector<int64_t> planChanges(const SignalPlan& plan, const LightsTiming& timing,
                                 int64_t duration);

// A plan from an instant of the traffic's clock on: a time-of-day plan.
struct ScheduledPlan {
  int64_t fromMicroseconds;
  SignalPlan plan;
};
// The changes of a schedule of plans, the first from 0: each cycle (road LO's green, then road
// NS's) timed by the plan in force when it starts, as a controller changes plans between cycles.
std::vector<int64_t> scheduleChanges(const std::vector<ScheduledPlan>& schedule,
                                     const LightsTiming& timing, int64_t duration);
