// The summary of a simulated run: for each road the traffic it had (from the queue model) and
// what the program made of it (from the observer), the phases and seconds of each policy
// level, the seed, and the mean wait a vehicle had against the one a fixed 30 s / 30 s plan
// would have given the same vehicles. As a table for people or as one JSON object.
#pragma once

#include <stdint.h>

#include <string>

#include "realmode/host/lab/program_observer.h"
#include "realmode/host/lab/traffic_model.h"

struct RoadSummary {
  double vehiclesPerMinute = 0;
  RoadTally traffic;
  int64_t counted = 0;
  int64_t infractions = 0;
};

struct TrafficSummary {
  int64_t durationMicroseconds = 0;
  uint64_t seed = 0;
  double redRunnerShare = 0;
  RoadSummary roads[trafficRoads];
  LevelTally levels[policyLevels];  // level 1 first
  RoadTally fixedPlan[trafficRoads];
};

// The mean wait of a vehicle over both roads, in seconds (0 with no vehicles).
double meanWaitSeconds(const RoadTally& lo, const RoadTally& ns);

std::string summaryText(const TrafficSummary& summary);
std::string summaryJson(const TrafficSummary& summary);
