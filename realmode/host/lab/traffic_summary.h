// The summary of simulated runs: for each road the traffic it had (from the queue model) and
// what the program made of it (from the observer), the phases and seconds of each policy level,
// the seeds, and the waits the same vehicles would have had under the five levels' fixed plans,
// timed as the program times its greens. Over several runs (one seed each) every figure is a
// mean with its 95% interval, and adaptive against fixed is a paired comparison. As a table for
// people or as one JSON object.
#pragma once

#include <stdint.h>

#include <string>
#include <vector>

#include "realmode/host/lab/fixed_plans.h"
#include "realmode/host/lab/program_observer.h"
#include "realmode/host/lab/run_statistics.h"
#include "realmode/host/lab/traffic_model.h"

struct RoadSummary {
  double vehiclesPerMinute = 0;
  RoadTally traffic;
  int64_t counted = 0;
  int64_t infractions = 0;
};

// One run. Trivially copyable: a run done in another process comes back as its bytes.
struct TrafficSummary {
  int64_t durationMicroseconds = 0;
  uint64_t seed = 0;
  double redRunnerShare = 0;
  RoadSummary roads[trafficRoads];
  LevelTally levels[policyLevels];                   // level 1 first
  RoadTally fixedPlans[policyLevels][trafficRoads];  // under level 1's split first
};

constexpr int fixedPlan3030 = 2;  // the index of the 30 s / 30 s plan, level 3's

// The mean wait of a vehicle over both roads, in seconds (0 with no vehicles).
double meanWaitSeconds(const RoadTally& lo, const RoadTally& ns);
double adaptiveMeanWait(const TrafficSummary& run);
double fixedMeanWait(const TrafficSummary& run, int plan);
// Whether any vehicle came in any of the runs.
bool anyVehicles(const std::vector<TrafficSummary>& runs);

// What the runs say of the adaptive policy against the fixed plans.
struct Comparison {
  Estimate adaptive;
  Estimate fixed[policyLevels];
  int best = fixedPlan3030;  // the plan of lowest mean wait
  PairedComparison against3030;
  PairedComparison againstBest;
};
Comparison compareRuns(const std::vector<TrafficSummary>& runs);
const char* verdictText(Verdict verdict);

// runs: one or more runs of the same traffic, seeds in order.
std::string summaryText(const std::vector<TrafficSummary>& runs);
std::string summaryJson(const std::vector<TrafficSummary>& runs);
inline std::string summaryText(const TrafficSummary& run) {
  return summaryText(std::vector<TrafficSummary>(1, run));
}
inline std::string summaryJson(const TrafficSummary& run) {
  return summaryJson(std::vector<TrafficSummary>(1, run));
}
