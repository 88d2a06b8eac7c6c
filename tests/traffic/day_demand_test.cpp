// Demand through the day: the periods of a CSV and its errors, the built-in commuter day, the
// mean rates, arrivals whose rate steps at each period, and Webster's plans changed by time of
// day between cycles.
#include "realmode/host/lab/day_demand.h"

#include <gtest/gtest.h>

#include "realmode/host/lab/fixed_plans.h"

namespace {
// Checks demand that varies over a day, from its text to the lights: periods are parsed, looked up
// and averaged, then drive random arrivals, and signal plans are switched at set times. Times are
// microseconds counted from 0, rates are vehicles a minute for each road. Expected cycles and
// light changes are built with afterCountdown, so they follow the PC's timer ticks rather than
// whole seconds.
constexpr int64_t s = 1000000, minute = 60 * s, hour = 60 * minute;

TEST(DayDemand, APeriodsFileAndWhatItRefuses) {
  std::vector<DemandPeriod> periods;
  std::string error;
  // A start may be a clock time or plain seconds: 32400 / 3600 = 9 h. The header, the # line and
  // the spaces around 16 must not disturb the three periods.
  ASSERT_TRUE(
      parseDemand("from,lo,ns\n0:00,2,3\n# the peak\n7:30, 16 ,7\n32400,9,9\n", periods, error))
      << error;
  // Stops the test on a wrong count, because the checks below index up to periods[2].
  ASSERT_EQ(periods.size(), 3u);
  EXPECT_EQ(periods[1].fromMicroseconds, 7 * hour + 30 * minute);
  EXPECT_EQ(periods[2].fromMicroseconds, 9 * hour);
  EXPECT_EQ(periods[1].vehiclesPerMinute[trafficLO], 16);
  EXPECT_EQ(periods[0].vehiclesPerMinute[trafficNS], 3);
  struct Case {
    const char* text;
    const char* error;
  } cases[] = {
      {"1:00,2,2\n", "line 1: the periods must start at 0:00"},
      {"0:00,2,2\n6:00,3,3\n5:00,4,4\n", "line 3: the periods must start at 0:00 and follow"},
      {"0:00,2\n", "line 1: not FROM,LO,NS"},
      {"0:00,2,70\n", "line 1: not FROM,LO,NS"},
      {"0:00,2,-1\n", "line 1: not FROM,LO,NS"},
      {"0:61,2,2\n", "line 1: not FROM,LO,NS"},
      {"noon,2,2\n", "line 1: not FROM,LO,NS"},
      {"from,lo,ns\n", "no period of demand in it"},
  };
  for (const Case& c : cases) {
    EXPECT_FALSE(parseDemand(c.text, periods, error)) << c.text;
    // Searching backwards from position 0 can match only at the start, so the message may continue
    // after the expected text.
    EXPECT_EQ(error.rfind(c.error, 0), 0u) << c.text << ": " << error;
  }
}

TEST(DayDemand, TheCommuterDayHasItsPeaksAndItsMeans) {
  std::vector<DemandPeriod> day = commuterDay();
  EXPECT_EQ(day.front().fromMicroseconds, 0);
  const DemandPeriod &morning = periodAt(day, 8 * hour), &evening = periodAt(day, 17 * hour),
                     &night = periodAt(day, 3 * hour);
  EXPECT_GT(morning.vehiclesPerMinute[trafficLO], 2 * morning.vehiclesPerMinute[trafficNS])
      << "LO's peak";
  EXPECT_GT(evening.vehiclesPerMinute[trafficNS], 2 * evening.vehiclesPerMinute[trafficLO])
      << "NS's peak";
  EXPECT_LT(night.vehiclesPerMinute[trafficLO] + night.vehiclesPerMinute[trafficNS], 5)
      << "a quiet night";
  PerRoad<double> rates;
  // The mean is weighted by time, and the last period runs to the given end: LO has 6 for 2 of 3
  // hours, which is 4; NS has 3 for 1 of 3 hours, which is 1.
  meanRates({{0, {6, 0}}, {2 * hour, {0, 3}}}, 3 * hour, rates);
  EXPECT_DOUBLE_EQ(rates[trafficLO], 4);
  EXPECT_DOUBLE_EQ(rates[trafficNS], 1);
}

TEST(DayDemand, ArrivalsFollowEachPeriodsRate) {
  // 10 h at 12 a minute, 10 h of none, 10 h at 3 a minute.
  const std::vector<DemandPeriod> periods = {
      {0, {12, 0}}, {10 * hour, {0, 0}}, {20 * hour, {3, 0}}};
  DemandArrivals arrivals(periods, 0, 5, trafficLO);
  int64_t counts[3] = {0, 0, 0};
  // Stopping at 30 h keeps the index within 0 to 2, as the last period has no end of its own. The
  // source must also step over the ten empty hours.
  for (Vehicle v = arrivals.next(); v.arrivesAt < 30 * hour; v = arrivals.next())
    ++counts[v.arrivesAt / (10 * hour)];
  // 12 a minute for 600 minutes is 7200. A Poisson count of that size has a standard deviation of
  // about 85, so the 4% margin of 288 is over three of them.
  EXPECT_NEAR(counts[0], 7200, 7200 * 0.04);
  EXPECT_EQ(counts[1], 0);
  EXPECT_NEAR(counts[2], 1800, 1800 * 0.08);
  // One period is a steady Poisson process: the same vehicles as the steady source's.
  DemandArrivals steady({{0, {7, 0}}}, 0.1, 9, trafficLO);
  PoissonArrivals poisson(7, 0.1, 9, 0);
  for (int i = 0; i < 1000; ++i) {
    Vehicle a = steady.next(), b = poisson.next();
    ASSERT_NEAR(a.arrivesAt, b.arrivesAt, 1) << i;
    ASSERT_EQ(a.runsRed, b.runsRed) << i;
  }
}

// What a period's rates are measured against: a plan's whole vehicles a green, once a cycle.
TEST(DayDemand, APlansCapacityIsItsWholeVehiclesACycle) {
  const double cycleMinutes = afterCountdown(0, 60) / 60e6;  // 59.32 s
  struct Case {
    SignalPlan plan;
    TrafficRoad road;
    int64_t lost;
    // Vehicles leave every 2 s and a part of one does not count: a 20 s green lasts 19.77 s, so
    // 17.77 s after the lost time gives 8, and with none lost 9.
    double perMinute;
  } cases[] = {{{{30, 30}}, trafficLO, 2 * s, 13 / cycleMinutes},
               {{{40, 20}}, trafficLO, 2 * s, 18 / cycleMinutes},
               {{{40, 20}}, trafficNS, 2 * s, 8 / cycleMinutes},
               {{{40, 20}}, trafficNS, 0, 9 / cycleMinutes},
               {{{6, 24}}, trafficLO, 2 * s, 1 / (afterCountdown(0, 30) / 60e6)}};
  for (const Case& c : cases)
    EXPECT_NEAR(planCapacityPerMinute(c.plan, c.road, c.lost), c.perMinute, 1e-9)
        << c.plan.greenSeconds[trafficLO] << "/" << c.plan.greenSeconds[trafficNS] << " road "
        << c.road;
}

TEST(DayDemand, TimeOfDayPlansChangeBetweenCycles) {
  const SignalPlan even{{30, 30}}, lo{{40, 20}};
  // With all three zero, the changes fall exactly where the countdowns end, so the loops below can
  // chain afterCountdown alone.
  LightsTiming timing{0, 0, 0};
  const int64_t duration = 10 * minute;
  std::vector<int64_t> changes = scheduleChanges({{0, even}, {2 * minute, lo}}, timing, duration);
  std::vector<int64_t> expected;
  int64_t at = 0;
  // 30/30 until a cycle starts at or after 2 min; then 40/20.
  while (at < 2 * minute) {
    // Both greens are added for each test of the time, so a cycle under way is finished: two
    // cycles end at 118.6 s, a third 30/30 cycle starts, and 40/20 begins only at about 178 s.
    expected.push_back(at = afterCountdown(at, 30));
    expected.push_back(at = afterCountdown(at, 30));
  }
  for (;;) {
    at = afterCountdown(at, 40);
    // A change at or after the run's end is not listed, and the run may end in either green, hence
    // a test after each.
    if (at >= duration) break;
    expected.push_back(at);
    at = afterCountdown(at, 20);
    if (at >= duration) break;
    expected.push_back(at);
  }
  EXPECT_EQ(changes, expected);
}
}  // namespace
