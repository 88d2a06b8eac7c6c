// Runs chosen for a precision: the pilot's spread sets the runs measured after it, within their
// bounds; a cell within capacity stands on runs after the pilot's, one over capacity on the
// pilot's own; the runs asked do not depend on how they are run.
#include "realmode/host/lab/precise_runs.h"

#include <gtest/gtest.h>

#include <set>

#include "realmode/host/lab/run_precision.h"
#include "realmode/host/lab/sweep.h"

namespace {
TEST(RunPrecision, ThePilotsSpreadSetsTheRunsMeasured) {
  PrecisionTarget fivePercent{true, true, 0.05}, twoSeconds{true, false, 2};
  // Ten values of standard deviation 1 (−1.5 .. +1.5 about 10): half-width 0.72 with t(9).
  std::vector<double> pilot;
  for (int i = 0; i < 10; ++i) pilot.push_back(10 + (i % 2 == 0 ? -1.0 : 1.0) * 1.0);
  double halfWidth = estimateOf(pilot).halfWidth;
  struct Case {
    PrecisionTarget target;
    double baseline;
    int most;
    int runs;
  } cases[] = {
      // Wanted 0.05 × 20 = 1 s: 1.2 × 10 × (0.72 / 1)² = 6.3, raised to the fewest, 20.
      {fivePercent, 20, 200, 20},
      // Wanted 0.05 × 5 = 0.25 s: 1.2 × 10 × (0.72 / 0.25)² = 100.
      {fivePercent, 5, 200, int(ceil(1.2 * 10 * (halfWidth / 0.25) * (halfWidth / 0.25)))},
      {fivePercent, 5, 50, 50},  // held to --runs
      {twoSeconds, 1000, 200, 20},
      {fivePercent, 20, 8, 8},  // --runs below the fewest
  };
  for (const Case& c : cases)
    EXPECT_EQ(plannedRuns(pilot, c.baseline, c.target, c.most), c.runs)
        << c.baseline << " " << c.most;
  EXPECT_TRUE(precisionMet(Estimate{3, 0.15, 20}, 5, fivePercent));
  EXPECT_FALSE(precisionMet(Estimate{3, 0.26, 20}, 5, fivePercent));
  EXPECT_TRUE(precisionMet(Estimate{3, 1.9, 20}, 5, twoSeconds));
}

// A run's summary whose waits are given: the adaptive policy's, and every plan's but the
// 40/20 plan's, which is the best; capacity ample unless over.
TrafficSummary fakeRun(const RunRequest& request) {
  TrafficSummary s;
  const double lo = request.traffic.vehiclesPerMinute[trafficLO];
  const bool over = lo > 10;
  const double noise = static_cast<double>(request.seed % 7) / 7;  // the run's own
  auto tally = [&](double meanWait) {
    RoadTally t;
    t.arrived = 100;
    t.totalWaitMicroseconds = static_cast<int64_t>(meanWait * 1e6 * 100);
    t.servableVehicles = over ? 50 : 200;
    return t;
  };
  for (TrafficRoad road : allRoads) {
    s.roads[road].traffic = tally(10 + noise * 4);
    for (int plan = 0; plan < programLevels; ++plan)
      s.fixedPlans[plan][road] = tally(plan == 0 ? 9 + noise : 30);
    s.webster[road] = s.actuated[road] = tally(30);
  }
  s.durationMicroseconds = 3600000000;
  s.seed = request.seed;
  return s;
}

TEST(PreciseRuns, ACellWithinCapacityStandsOnRunsAfterThePilotsOneOverOnThePilots) {
  RunRequest within{}, over{};
  within.traffic.vehiclesPerMinute[trafficLO] = 5;
  over.traffic.vehiclesPerMinute[trafficLO] = 15;
  std::vector<size_t> batches;
  RunBatch run = [&](const std::vector<RunRequest>& requests,
                     std::vector<TrafficSummary>& summaries, std::string&) {
    batches.push_back(requests.size());
    summaries.clear();
    for (const RunRequest& r : requests) summaries.push_back(fakeRun(r));
    return true;
  };
  std::vector<PreciseCell> cells;
  std::string error;
  ASSERT_TRUE(
      runToPrecision({within, over}, 42, PrecisionTarget{true, true, 0.01}, 60, run, cells, error))
      << error;
  ASSERT_EQ(cells.size(), 2u);
  EXPECT_TRUE(cells[0].measured);
  EXPECT_FALSE(cells[1].measured);
  EXPECT_EQ(cells[1].summaries.size(), size_t(pilotRuns));
  ASSERT_GE(cells[0].summaries.size(), size_t(fewestMeasuredRuns));
  std::set<uint64_t> pilotSeeds;
  for (int r = 0; r < pilotRuns; ++r) pilotSeeds.insert(runSeed(42, r));
  for (size_t i = 0; i < cells[0].requests.size(); ++i) {
    EXPECT_EQ(cells[0].requests[i].seed, runSeed(42, pilotRuns + int(i)));
    EXPECT_EQ(pilotSeeds.count(cells[0].summaries[i].seed), 0u) << "no pilot's run stands";
  }
  EXPECT_EQ(batches, (std::vector<size_t>{2 * pilotRuns, cells[0].requests.size()}))
      << "the pilots of all cells at once, then every cell's measured runs";
}
}  // namespace
