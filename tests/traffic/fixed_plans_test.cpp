// The fixed plans the adaptive policy is compared with: their lights change when the program's
// would, to the microsecond; their waits agree with Webster's delay formula for a fixed-time
// signal; with evenly spaced arrivals each vehicle waits what the formula's uniform-delay term
// gives it.
#include "realmode/host/lab/fixed_plans.h"

#include <gtest/gtest.h>
#include <math.h>

#include <vector>

#include "realmode/host/devices/pc_clock.h"
#include "realmode/host/lab/simulated_run.h"
#include "realmode/host/lab/traffic_summary.h"
#include "realmode/host/rig/crossing_lab_program.h"
#include "realmode/parallel_ports.h"

namespace {
constexpr int64_t s = 1000000;
constexpr double saturationFlow = 0.5;  // vehicles a second: one every 2 s

RunRequest simulation(double lo, double ns, int64_t duration, uint64_t seed) {
  RunRequest request{crossingLabProgram(), TrafficOptions{}, parallel_ports::lpt1, duration, seed};
  request.traffic.on = true;
  request.traffic.vehiclesPerMinute[trafficLO] = lo;
  request.traffic.vehiclesPerMinute[trafficNS] = ns;
  return request;
}

TEST(FixedPlans, AGreenOfNSecondsIsNTimes18Ticks) {
  EXPECT_EQ(afterCountdown(0, 30), biosTickStart(540));
  EXPECT_NEAR(afterCountdown(0, 30) / 1e6, 29.66, 0.005);
  // Each second counts 18 ticks from the count at its start, wherever in its tick it starts.
  EXPECT_EQ(afterCountdown(biosTickStart(7) + 40000, 2), biosTickStart(7 + 36));
  // At midnight the count starts again: the second under way ends there.
  EXPECT_EQ(afterCountdown(microsecondsPerDay - 100000, 1), microsecondsPerDay);
  EXPECT_EQ(afterCountdown(microsecondsPerDay - 100000, 2), microsecondsPerDay + biosTickStart(18));
}

TEST(FixedPlans, TheLevelsSplits) {
  const int expected[][2] = {{40, 20}, {35, 25}, {30, 30}, {25, 35}, {20, 40}};
  const LevelPlans plans = crossingLabProgram().levelPlans;
  for (int plan = 0; plan < programLevels; ++plan) {
    EXPECT_EQ(plans[plan].greenSeconds[trafficLO], expected[plan][0]) << "level " << plan + 1;
    EXPECT_EQ(plans[plan].greenSeconds[trafficNS], expected[plan][1]) << "level " << plan + 1;
  }
}

// Road LO's green first, then road NS's, each its own length, the cycle after cycle; the
// program's write delay after each countdown's last tick.
TEST(FixedPlans, TheCycleOfAnUnevenPlan) {
  LightsTiming timing{0, 0, 30};
  std::vector<int64_t> changes =
      planChanges(crossingLabProgram().levelPlans[0], timing, 3 * 60 * s);  // 40/20
  ASSERT_GE(changes.size(), 4u);
  const int64_t ticks[] = {720, 1080, 1800, 2160};
  for (int i = 0; i < 4; ++i) EXPECT_EQ(changes[i], biosTickStart(ticks[i]) + 30) << i;
}

// With no vehicle on road NS the program keeps level 3 all day: its lights are then those of
// the 30 s / 30 s plan, and the same vehicles must meet the same waits under both.
TEST(FixedPlans, ThePlanAtLevel3IsTheProgramKeepingLevel3) {
  for (double rate : {6.0, 14.0}) {
    RunRequest setup = simulation(rate, 0, 3600 * s, 7);
    VirtualClock clock = simulationClock();
    SimulatedBoard board([&] { return clock.elapsed(); });
    BoardTraffic traffic;
    std::string error;
    ASSERT_TRUE(traffic.open(
        board, setup.traffic, setup.seed, [&] { return clock.elapsed(); }, error))
        << error;
    std::vector<int64_t> programChanges;
    SimulatedRun run = runSimulated(setup, traffic, boardAlone(setup, traffic), clock,
                                    [&](const ObservedPhase& phase) {
                                      EXPECT_EQ(phase.level, 3);
                                      programChanges.push_back(phase.end);
                                    });
    ASSERT_EQ(run.status, 0);
    ASSERT_GT(programChanges.size(), 100u);
    const TrafficSummary& summary = run.summary;
    int64_t start = traffic.traffic()->startedAt();
    for (int64_t& at : programChanges) at -= start;
    programChanges.pop_back();  // the run's end, not a change of the lights
    LightsTiming timing = timingOfRun(start, start + programChanges.front(), 30);
    EXPECT_EQ(planChanges(crossingLabProgram().levelPlans[fixedPlan3030], timing,
                          setup.durationMicroseconds),
              programChanges)
        << "the plan's lights change at the program's instants";
    const RoadTally& adaptive = summary.roads[trafficLO].traffic;
    const RoadTally& fixed = summary.fixedPlans[fixedPlan3030][trafficLO];
    ASSERT_GT(adaptive.arrived, 100);
    EXPECT_EQ(fixed.arrived, adaptive.arrived) << rate;
    EXPECT_EQ(fixed.totalWaitMicroseconds, adaptive.totalWaitMicroseconds) << rate;
    EXPECT_EQ(fixed.longestWaitMicroseconds, adaptive.longestWaitMicroseconds) << rate;
    EXPECT_EQ(fixed.longestQueue, adaptive.longestQueue) << rate;
    EXPECT_EQ(fixed.waitingAtEnd, adaptive.waitingAtEnd) << rate;
    EXPECT_EQ(fixed.greenMicroseconds, adaptive.greenMicroseconds) << rate;
  }
}

// Webster's delay of a fixed-time signal (1958): uniform delay, plus random delay, less his
// empirical correction. c the cycle, g the effective green, q the arrivals a second.
double uniformDelay(double c, double g, double q) {
  double lambda = g / c, y = q / saturationFlow;
  return c * (1 - lambda) * (1 - lambda) / (2 * (1 - y));
}

double websterDelay(double c, double g, double q) {
  double lambda = g / c, x = q / (lambda * saturationFlow);
  double random = x * x / (2 * q * (1 - x));
  double correction = 0.65 * pow(c / (q * q), 1.0 / 3) * pow(x, 2 + 5 * lambda);
  return uniformDelay(c, g, q) + random - correction;
}

// Lights changed every 30 s: a green lets exactly 15 vehicles go, the capacity the formula's
// saturation flow and green give.
std::vector<int64_t> everyThirtySeconds(int64_t duration) {
  std::vector<int64_t> changes;
  for (int64_t at = 30 * s; at < duration; at += 30 * s) changes.push_back(at);
  return changes;
}

// Webster fitted his correction term to simulations of random arrivals and a steady discharge,
// which the formula then reproduced to within a few per cent for degrees of saturation up to
// about 0.9. The queue model is such a simulation: 5% allows for that and for the run's own
// noise (about 1% at x = 0.5, 2% at 0.85 over 400 h).
TEST(FixedPlans, MeanWaitAgreesWithWebstersFormula) {
  const double cycle = 60, green = 30;
  const int64_t duration = 400 * 3600 * s;
  for (double x : {0.5, 0.7, 0.85}) {
    double perSecond = x * saturationFlow * green / cycle;
    PoissonArrivals lo(perSecond * 60, 0, 11, trafficLO), ns(perSecond * 60, 0, 11, trafficNS);
    auto tallies = fixedPlanTallies(lo, ns, duration, everyThirtySeconds(duration));
    double expected = websterDelay(cycle, green, perSecond);
    for (TrafficRoad road : allRoads) {
      const RoadTally& t = tallies[road];
      double meanWait = t.totalWaitMicroseconds / 1e6 / t.arrived;
      EXPECT_NEAR(meanWait, expected, 0.05 * expected)
          << "x " << x << " road " << trafficRoadNames[road];
    }
  }
}

// A vehicle every 5 s on road NS, the first 5 s into its 30 s of red: the k-th of a cycle
// leaves at 30 + 2k s, exactly when the uniform-delay model's queue lets it go. The mean over
// a cycle's 12 vehicles samples that model's delay at the arrivals, which is its mean less half
// a gap's share of the red: 12.5 − 30 × 5 / (2 × 60) = 11.25 s.
TEST(FixedPlans, EvenlySpacedArrivalsWaitWhatTheUniformDelayGives) {
  const int64_t gap = 5 * s, duration = 100 * 60 * s;
  std::vector<Vehicle> vehicles;
  for (int64_t at = gap; at <= duration; at += gap) vehicles.push_back({at, false});
  ListedArrivals lo({}), ns(vehicles);
  auto tallies = fixedPlanTallies(lo, ns, duration, everyThirtySeconds(duration));
  const RoadTally& t = tallies[trafficNS];
  ASSERT_EQ(t.arrived, 1200);
  EXPECT_EQ(t.waitingAtEnd, 0);
  double uniform = uniformDelay(60, 30, 0.2);
  EXPECT_DOUBLE_EQ(uniform, 12.5);
  EXPECT_EQ(t.totalWaitMicroseconds, llround((uniform - 30.0 * 5 / (2 * 60)) * 1e6) * 1200);
  EXPECT_EQ(t.longestWaitMicroseconds, 27 * s);  // the first of each red
}
// Each policy's capacity is what its greens serve: a "30 s" green of 29.66 s less the 2 s lost
// time lets 13 vehicles go, 13 a cycle of 59.32 s, 13.15 a minute; a "40 s" one 18, 18.21 a
// minute (the run's last green, cut short, a little less). Over it, the summary says so and gives
// the vehicles left waiting an hour, not a mean.
TEST(FixedPlans, TheSummarySaysEachPolicysCapacityAndWhereItIsOver) {
  RunRequest setup = simulation(14, 6, 4 * 3600 * s, 3);
  TrafficSummary run;
  std::string error;
  ASSERT_TRUE(simulateOnce(setup, run, error)) << error;
  const double cycleMinutes = 2 * 30 * 18 * tickSeconds / 60;
  struct Case {
    int plan;
    TrafficRoad road;
    double perMinute;
  } cases[] = {{fixedPlan3030, trafficLO, 13 / cycleMinutes},
               {0, trafficLO, 18 / cycleMinutes},
               {0, trafficNS, 8 / cycleMinutes},
               {4, trafficLO, 8 / cycleMinutes}};
  for (const Case& c : cases) {
    const RoadTally& t = run.fixedPlans[c.plan][c.road];
    EXPECT_NEAR(capacityPerMinute(t, setup.durationMicroseconds), c.perMinute, 0.05)
        << "plan " << c.plan << " road " << c.road;
    EXPECT_DOUBLE_EQ(saturationOf(t), double(t.arrived) / double(t.servableVehicles));
  }
  Comparison comparison = compareRuns({run});
  // LO's 14 a minute: over the 30/30 plan's 13.15 and the 20/40 plan's 8.1, within 40/20's.
  EXPECT_TRUE(comparison.over(firstLevelPlan + fixedPlan3030));
  EXPECT_TRUE(comparison.over(firstLevelPlan + 4));
  EXPECT_FALSE(comparison.over(firstLevelPlan + 0));
  EXPECT_FALSE(comparison.over(websterPolicy));
  EXPECT_EQ(comparison.best, 0) << "the best plan is one within capacity";
  const RoadTally& over = run.fixedPlans[4][trafficLO];
  EXPECT_NEAR(comparison.overflowPerHour[firstLevelPlan + 4][trafficLO], over.waitingAtEnd / 4.0,
              1e-9);
  EXPECT_GT(comparison.overflowPerHour[firstLevelPlan + 4][trafficLO], 250)
      << "(14 − 8.1) × 60 a minute, less the red runners";
  const std::string text = summaryText(run);
  EXPECT_NE(text.find("Adaptive − fixed 30 s / 30 s: over capacity (30/30: LO +"),
            std::string::npos)
      << text;
}
}  // namespace
