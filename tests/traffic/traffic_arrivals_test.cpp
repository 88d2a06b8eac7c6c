// The random arrivals: over a long seeded run their counts a minute have the mean and the
// variance of a Poisson process at the rate asked for, the gaps the mean of an exponential,
// and the red runners their share. The seed is fixed, so the figures cannot change from run
// to run; the bounds are four standard errors wide.
#include "realmode/host/lab/traffic_arrivals.h"

#include <gtest/gtest.h>
#include <math.h>

#include <vector>

namespace {
constexpr int64_t minute = 60000000;

struct Sample {
  double mean;
  double variance;
};

Sample sampleOf(const std::vector<double>& values) {
  double sum = 0;
  for (double v : values) sum += v;
  double mean = sum / static_cast<double>(values.size());
  double squares = 0;
  for (double v : values) squares += (v - mean) * (v - mean);
  return Sample{mean, squares / static_cast<double>(values.size() - 1)};
}

TEST(PoissonArrivals, CountsAMinuteHaveTheMeanAndVarianceOfTheRate) {
  constexpr int minutes = 20000;
  for (double rate : {0.5, 5.0, 10.0, 60.0}) {
    PoissonArrivals arrivals(rate, 0, 12345, 0);
    std::vector<double> counts(minutes, 0);
    for (Vehicle v = arrivals.next(); v.arrivesAt < minutes * minute; v = arrivals.next())
      ++counts[static_cast<size_t>(v.arrivesAt / minute)];
    Sample sample = sampleOf(counts);
    // A Poisson count has variance = mean = rate; its sample variance has variance about
    // (rate + 2 rate^2) / n.
    double meanError = sqrt(rate / minutes);
    double varianceError = sqrt((rate + 2 * rate * rate) / minutes);
    EXPECT_NEAR(sample.mean, rate, 4 * meanError) << "rate " << rate;
    EXPECT_NEAR(sample.variance, rate, 4 * varianceError) << "rate " << rate;
  }
}

TEST(PoissonArrivals, GapsAreExponentialWithTheMeanGap) {
  constexpr int count = 50000;
  PoissonArrivals arrivals(10, 0, 7, 1);
  std::vector<double> gaps;
  int64_t last = 0;
  for (int i = 0; i < count; ++i) {
    Vehicle v = arrivals.next();
    ASSERT_GE(v.arrivesAt, last) << "vehicle " << i << " comes before the one ahead of it";
    gaps.push_back(static_cast<double>(v.arrivesAt - last) / 1e6);
    last = v.arrivesAt;
  }
  Sample sample = sampleOf(gaps);
  double meanGap = 6.0;  // seconds, at 10 a minute; an exponential's deviation equals its mean
  EXPECT_NEAR(sample.mean, meanGap, 4 * meanGap / sqrt(count));
  EXPECT_NEAR(sqrt(sample.variance), meanGap, 4 * meanGap / sqrt(2.0 * count));
}

TEST(PoissonArrivals, RedRunnersHaveTheirShare) {
  constexpr int count = 40000;
  for (double share : {0.0, 0.02, 0.5, 1.0}) {
    PoissonArrivals arrivals(10, share, 99, 0);
    int runners = 0;
    for (int i = 0; i < count; ++i) runners += arrivals.next().runsRed ? 1 : 0;
    EXPECT_NEAR(runners / double(count), share, 4 * sqrt(share * (1 - share) / count) + 1e-12)
        << "share " << share;
  }
}

TEST(PoissonArrivals, TheSeedRepeatsARunAndEachRoadHasItsOwnStream) {
  PoissonArrivals first(10, 0.1, 42, 0), again(10, 0.1, 42, 0), otherRoad(10, 0.1, 42, 1),
      otherSeed(10, 0.1, 43, 0);
  int sameAsOtherRoad = 0, sameAsOtherSeed = 0;
  for (int i = 0; i < 100; ++i) {
    Vehicle a = first.next(), b = again.next();
    EXPECT_EQ(a.arrivesAt, b.arrivesAt);
    EXPECT_EQ(a.runsRed, b.runsRed);
    sameAsOtherRoad += otherRoad.next().arrivesAt == a.arrivesAt;
    sameAsOtherSeed += otherSeed.next().arrivesAt == a.arrivesAt;
  }
  EXPECT_EQ(sameAsOtherRoad, 0);
  EXPECT_EQ(sameAsOtherSeed, 0);
}

TEST(PoissonArrivals, NoTrafficAtRateZero) {
  PoissonArrivals arrivals(0, 0.5, 1, 0);
  EXPECT_EQ(arrivals.next().arrivesAt, never);
}

}  // namespace
