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
#include "realmode/host/lab/run_precision.h"
#include "realmode/host/lab/run_statistics.h"
#include "realmode/host/lab/sumo_traffic.h"
#include "realmode/host/lab/traffic_model.h"
#include "realmode/host/lab/traffic_options.h"

struct RoadSummary {
  double vehiclesPerMinute = 0;
  RoadTally traffic;
  int64_t counted = 0;
  int64_t infractions = 0;
};

// One run. Trivially copyable: a run done in another process comes back as its bytes.
struct TrafficSummary {
  int64_t durationMicroseconds = 0;  // measured, after the warm-up
  int64_t warmUpMicroseconds = 0;    // run first, not counted
  uint64_t seed = 0;
  double redRunnerShare = 0;
  int64_t lostMicroseconds = 0;  // the start-up lost time of every green, every policy's
  PerRoad<RoadSummary> roads;
  LevelTally levels[programLevels];  // level 1 first
  LevelPlans levelPlans{};           // the program's levels' splits: the fixed plans below
  PerRoad<RoadTally> fixedPlans[programLevels];  // under level 1's split first
  // The field's baselines on the same vehicles: Webster's plan for the rates, and the
  // actuated controller.
  SignalPlan websterPlan{};
  double websterCycleSeconds = 0;
  PerRoad<RoadTally> webster;
  PerRoad<RoadTally> actuated;
  // With demand through the day: its periods, Webster's plan for each, and the same vehicles
  // under those plans by time of day (without demand, Webster's plan all day).
  int demandPeriods = 0;
  char demandName[40] = {};
  DemandPeriod demand[maxDemandPeriods];
  SignalPlan periodPlans[maxDemandPeriods];
  PerRoad<RoadTally> timeOfDay;
  // On SUMO the fixed plans, Webster's and the actuated controller are SUMO's static programs
  // and its actuated program; SUMO's own figures of the program's run and of each of them.
  bool sumo = false;
  SumoFigures sumoFigures;
  SumoFigures sumoPlanFigures[programLevels];
  SumoFigures websterFigures;
  SumoFigures actuatedFigures;
};

constexpr int fixedPlan3030 = 2;  // the index of the 30 s / 30 s plan, level 3's

// The policies of a run, in the order the summaries give them.
enum PolicyIndex : int {
  adaptivePolicy = 0,
  firstLevelPlan = 1,  // level 1's plan; the others follow
  websterPolicy = firstLevelPlan + programLevels,
  actuatedPolicy,
  timeOfDayPolicy,  // Webster's plan of each period of the day's demand
  policyCount
};
const RoadTally& policyTally(const TrafficSummary& run, int policy, TrafficRoad road);

// A road's capacity under a policy, vehicles a minute, from the whole vehicles its greens can
// serve over the run; its degree of saturation, the vehicles that came over those it could
// serve (infinite when its greens could serve none); the vehicles an hour left waiting.
double capacityPerMinute(const RoadTally& road, int64_t duration);
double saturationOf(const RoadTally& road);
double overflowPerHour(const RoadTally& road, int64_t duration);
// A degree of saturation from which a road is near its capacity, and at which it is over it:
// its queue then grows without end, and its mean wait measures the run's length.
constexpr double nearCapacity = 0.95;
constexpr double overCapacity = 1;

// The mean wait of a vehicle over both roads, in seconds (0 with no vehicles).
double meanWaitSeconds(const RoadTally& lo, const RoadTally& ns);
double adaptiveMeanWait(const TrafficSummary& run);
double fixedMeanWait(const TrafficSummary& run, int plan);
double policyMeanWait(const TrafficSummary& run, int policy);
// Whether any vehicle came in any of the runs.
bool anyVehicles(const std::vector<TrafficSummary>& runs);

// What the runs say of the adaptive policy against the fixed plans and the field's baselines.
struct Comparison {
  LevelPlans levelPlans{};  // the runs' fixed plans, level 1's split first
  Estimate adaptive;
  Estimate fixed[programLevels];
  int best = fixedPlan3030;  // the plan of lowest mean wait
  PairedComparison against3030;
  PairedComparison againstBest;
  Estimate webster;
  Estimate actuated;
  PairedComparison againstWebster;
  PairedComparison againstActuated;
  Estimate timeOfDay;
  PairedComparison againstTimeOfDay;
  // Each policy's degree of saturation on each road and vehicles an hour left waiting, the
  // means of the runs.
  PerRoad<double> saturation[policyCount] = {};
  PerRoad<double> overflowPerHour[policyCount] = {};
  bool over(int policy) const;  // on either road
  bool near(int policy) const;
};
Comparison compareRuns(const std::vector<TrafficSummary>& runs);
// The verdict's words against that policy ("fixed lower", "actuated lower"), in English.
const char* verdictText(Verdict verdict, int policy = firstLevelPlan);
// The policy's key in the JSON: "adaptive", "fixed_40_20" ... "webster", "actuated".
const char* policyKey(int policy);

// The widest line of the summaries' and sweeps' text, a column short of a terminal's 80 so
// that none wraps at the last column.
constexpr size_t summaryColumns = 79;

// runs: one or more runs of the same traffic, seeds in order.
std::string summaryText(const std::vector<TrafficSummary>& runs);
// precision: the precision the runs were chosen for, and whether they reached it.
std::string summaryJson(const std::vector<TrafficSummary>& runs,
                        const PrecisionTarget* precision = nullptr, bool precisionMet = false);
inline std::string summaryText(const TrafficSummary& run) {
  return summaryText(std::vector<TrafficSummary>(1, run));
}
inline std::string summaryJson(const TrafficSummary& run) {
  return summaryJson(std::vector<TrafficSummary>(1, run));
}
