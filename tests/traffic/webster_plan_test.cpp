// Webster's plan for steady flows: its cycle is his optimum within the controller's bounds, and
// its greens share what the lost time leaves in proportion to the flow ratios, each in the
// program's whole countdown seconds.
#include "realmode/host/lab/webster_plan.h"

#include <gtest/gtest.h>
#include <math.h>

#include <algorithm>

#include "realmode/host/devices/pc_clock.h"

namespace {
constexpr double saturationPerMinute = 30;  // one vehicle every 2 s

TEST(WebsterPlan, CycleAndSplitFollowTheFormula) {
  struct Case {
    double lo, ns, lost;
    double cycle;  // (1.5 L + 5) / (1 − Y), L = 2 × lost, bounded to 30..120 s
  } cases[] = {
      {9, 9, 2, (1.5 * 4 + 5) / (1 - 0.6)},    // 27.5 s: held to 30 s below
      {12, 9, 2, (1.5 * 4 + 5) / (1 - 0.7)},   // 36.7 s
      {14, 10, 3, (1.5 * 6 + 5) / (1 - 0.8)},  // 70 s
      {16, 11, 2, (1.5 * 4 + 5) / (1 - 0.9)},  // 110 s
      {18, 11, 2, 120},                        // Y = 0.967: 330 s, held to 120 s
      {20, 15, 2, 120},                        // over capacity: the longest cycle
      {4, 2, 0, 5 / (1 - 0.2)},                // no lost time: 6.25 s, held to 30 s
  };
  for (const Case& c : cases) {
    const PerRoad<double> rates = {c.lo, c.ns};
    WebsterTiming t = websterTiming(rates, c.lost);
    double expected = std::clamp(c.cycle, 30.0, 120.0);
    EXPECT_NEAR(t.cycleSeconds, expected, 1e-9) << c.lo << "," << c.ns;
    double y[2] = {c.lo / saturationPerMinute, c.ns / saturationPerMinute};
    double effective = expected - 2 * c.lost;
    for (TrafficRoad road : allRoads) {
      double green = effective * y[road] / (y[0] + y[1]) + c.lost;
      EXPECT_NEAR(t.greenSeconds[road], green, 1e-9) << c.lo << "," << c.ns << " road " << road;
      EXPECT_EQ(t.plan.greenSeconds[road], lround(green / (18 * tickSeconds)))
          << c.lo << "," << c.ns << " road " << road;
    }
    EXPECT_NEAR(t.greenSeconds[trafficLO] + t.greenSeconds[trafficNS], expected, 1e-9)
        << "no amber, no all-red";
  }
}

TEST(WebsterPlan, ARoadWithoutTrafficStillGetsTheShortestGreen) {
  const PerRoad<double> rates = {12, 0};
  WebsterTiming t = websterTiming(rates, 2);
  // Y = 0.4: the cycle held to 30 s, all its effective green road LO's.
  EXPECT_NEAR(t.greenSeconds[trafficLO], 30 - 4 + 2, 1e-9);
  EXPECT_EQ(t.greenSeconds[trafficNS], websterShortestGreenSeconds);
  EXPECT_EQ(t.plan.greenSeconds[trafficNS], 5);
  const PerRoad<double> none = {0, 0};
  WebsterTiming quiet = websterTiming(none, 2);
  EXPECT_EQ(quiet.plan.greenSeconds[trafficLO], quiet.plan.greenSeconds[trafficNS])
      << "an even split";
}
}  // namespace
