// The figures over runs and the sweep's pieces: intervals and verdicts, the rates of a range,
// the shares of a grid, the seeds of runs, the cells' words, and the merge of shares' JSON.
#include "realmode/host/lab/sweep.h"

#include <gtest/gtest.h>
#include <math.h>

#include <set>
#include <sstream>

#include "realmode/host/lab/run_statistics.h"
#include "realmode/host/rig/crossing_lab_program.h"

namespace {

// The sample deviation divides by n − 1: the squares of 1 to 5 about 3 sum to 10, 10 / 4 = 2.5,
// and its root is 1.5811. Over √5 that is 0.7071, and the half-width comes to about 1.963.
TEST(RunStatistics, MeanAndIntervalOfStudentsT) {
  Estimate e = estimateOf({1, 2, 3, 4, 5});
  EXPECT_DOUBLE_EQ(e.mean, 3);
  // Standard deviation 1.5811, standard error 0.7071, t(0.975, 4) = 2.776.
  EXPECT_NEAR(e.halfWidth, 2.776 * 0.70711, 1e-3);
  EXPECT_EQ(estimateOf({7}).halfWidth, 0) << "one value has no interval";
  // The argument is the degrees of freedom, one less than the number of values. The tolerance is
  // tight enough to tell 1000 degrees (1.962) from the normal distribution's 1.960, so falling
  // back to the normal value for large samples would fail here.
  EXPECT_NEAR(studentT95(40), 2.021, 1e-3);
  EXPECT_NEAR(studentT95(1000), 1.962, 1e-3);
}

// Differences are adaptive minus fixed, pair by pair, so a mean below 0 reads as the adaptive
// lower. Swapping the arguments turns the verdict round, as the first two cases show. Equal runs
// give a mean and an interval of 0, which must not count as clear of 0. A single pair differs by
// −10 with a half-width of 0, which would look clear, so it has a verdict of its own.
TEST(RunStatistics, PairedVerdicts) {
  struct Case {
    std::vector<double> adaptive, fixed;
    Verdict verdict;
  } cases[] = {
      {{10, 11, 12, 13}, {20, 21, 23, 22}, Verdict::adaptiveLower},
      {{20, 21, 23, 22}, {10, 11, 12, 13}, Verdict::fixedLower},
      {{10, 12, 11, 13}, {11, 11, 12, 12}, Verdict::noClearDifference},
      {{5, 6, 7}, {5, 6, 7}, Verdict::noClearDifference},
      // Far apart overall, but the same vehicles: the pairs decide, not the spread.
      {{10, 50, 90}, {11, 51, 91.5}, Verdict::adaptiveLower},
      // Differences whose mean is not 0 but whose interval spans it, on either side: the
      // interval decides, not the mean (−1, −3, +1.5: mean −0.83, interval ±5.6).
      {{9, 17, 31.5}, {10, 20, 30}, Verdict::noClearDifference},
      {{11, 23, 28.5}, {10, 20, 30}, Verdict::noClearDifference},
      // Each just clear of 0: the interval's edge, not its middle.
      {{10.9, 20.8, 31.1}, {10, 20, 30}, Verdict::fixedLower},
      {{9.1, 19.2, 28.9}, {10, 20, 30}, Verdict::adaptiveLower},
      {{10}, {20}, Verdict::oneRun},
  };
  for (const Case& c : cases) {
    PairedComparison p = comparePaired(c.adaptive, c.fixed);
    // Cast to int so that a failure prints the two verdicts as numbers.
    EXPECT_EQ(static_cast<int>(p.verdict), static_cast<int>(c.verdict))
        << c.adaptive.front() << " against " << c.fixed.front();
  }
}

// A range is from, to and step, with the end included when a step lands on it: 2, 6, 10 for an end
// of 10, and the same for 11, since 14 is past it. A start above the end gives no rates at all.
TEST(Sweep, RatesOfARange) {
  struct Case {
    RateRange range;
    std::vector<double> rates;
  } cases[] = {
      {{2, 10, 4}, {2, 6, 10}},
      {{2, 11, 4}, {2, 6, 10}},
      {{0, 1.5, 0.5}, {0, 0.5, 1, 1.5}},
      {{0.1, 0.3, 0.1}, {0.1, 0.2, 0.3}},
      {{5, 5, 1}, {5}},
      {{6, 5, 1}, {}},
  };
  // The vectors compare exactly, not within a tolerance. For 0.1 to 0.3, adding 0.1 repeatedly
  // gives 0.30000000000000004, which is above the end and unequal to the literal 0.3, so a plain
  // running sum would lose the last rate.
  for (const Case& c : cases)
    EXPECT_EQ(gridRates(c.range), c.rates) << c.range.from << ".." << c.range.to;
}

// Cells count from 0 and shares from 1. Counting the owners catches both a cell that no share runs
// and one that two shares run; 50 cells also do not divide evenly by 3, 4, 6 or 7, so shares of
// unequal size are covered.
TEST(Sweep, TheSharesOfAGridTakeEachCellOnce) {
  for (int count = 1; count <= 7; ++count)
    for (size_t cell = 0; cell < 50; ++cell) {
      int owners = 0;
      for (int index = 1; index <= count; ++index) owners += inShare(cell, index, count);
      EXPECT_EQ(owners, 1) << "cell " << cell << " of " << count << " shares";
    }
}

// Run 0 takes the sweep's seed unchanged. The set drops duplicates, so a size of 1000 means that
// no two of the runs share a seed.
TEST(Sweep, RunSeedsStartWithTheSeedAndDiffer) {
  EXPECT_EQ(runSeed(42, 0), 42u);
  std::set<uint64_t> seeds;
  for (int run = 0; run < 1000; ++run) seeds.insert(runSeed(42, run));
  EXPECT_EQ(seeds.size(), 1000u);
  // The seed must still count after run 0: deriving later runs from the run's number alone would
  // make these two equal.
  EXPECT_NE(runSeed(43, 1), runSeed(42, 1));
}

// Fills only the comparison with the best fixed plan. The relative difference is a fraction, so
// −0.853 stands for −85%. The precision is left at its default, under which no "?" is added.
SweepCell cellWith(double relative, Verdict verdict, bool vehicles = true) {
  SweepCell cell{{10, 5}, vehicles, Comparison{}};
  cell.comparison.againstBest.relative = relative;
  cell.comparison.againstBest.verdict = verdict;
  return cell;
}

TEST(Sweep, TheWordsOfACell) {
  EXPECT_EQ(cellText(cellWith(-0.853, Verdict::adaptiveLower)), "−85%");
  EXPECT_EQ(cellText(cellWith(0.04, Verdict::fixedLower)), "+4%");
  // Without a clear difference the sign replaces the figure, whereas a single run, which has no
  // interval to judge by, still shows its +2%.
  EXPECT_EQ(cellText(cellWith(0.02, Verdict::noClearDifference)), "≈");
  EXPECT_EQ(cellText(cellWith(0.02, Verdict::oneRun)), "+2%") << "one run has no interval";
  // A cell without vehicles has nothing to compare, so the dash comes in place of a figure.
  EXPECT_EQ(cellText(cellWith(0, Verdict::oneRun, false)), "–");
  SweepCell shortOfIt = cellWith(-0.853, Verdict::adaptiveLower);
  shortOfIt.precisionMet = false;
  EXPECT_EQ(cellText(shortOfIt), "−85%?") << "short of the precision asked";
}

// Over capacity the cell says so: every policy over it, "over"; the pair compared over it or
// near it, a mark after the figure. A plan that is not the best counts only for "over".
TEST(Sweep, ACellSaysWhereItIsOverOrNearCapacity) {
  struct Case {
    const char* what;
    double adaptive, best, others;  // the highest degree of saturation of each
    const char* text;
    CellCapacity capacity;
  } cases[] = {
      {"well within capacity", 0.5, 0.6, 0.7, "−85%", CellCapacity::under},
      {"the best plan near", 0.5, 0.95, 0.7, "−85%*", CellCapacity::near},
      {"the adaptive near", 0.97, 0.6, 0.7, "−85%*", CellCapacity::near},
      {"another plan over, the pair within", 0.5, 0.6, 1.4, "−85%", CellCapacity::under},
      {"the adaptive over", 1.0, 0.6, 0.7, "−85%!", CellCapacity::comparedOver},
      {"the best plan over", 0.8, 1.1, 0.7, "−85%!", CellCapacity::comparedOver},
      {"every policy over", 1.3, 1.1, 1.0, "over", CellCapacity::over},
      {"every policy over, one serving nothing", INFINITY, 1.1, 1.2, "over", CellCapacity::over},
  };
  for (const Case& c : cases) {
    SweepCell cell = cellWith(-0.853, Verdict::adaptiveLower);
    Comparison& comparison = cell.comparison;
    // This index counts among the fixed level plans, while saturation is indexed by policy, hence
    // the firstLevelPlan + 1 below for the same plan.
    comparison.best = 1;
    for (int policy = 0; policy < policyCount; ++policy) {
      double x = policy == adaptivePolicy       ? c.adaptive
                 : policy == firstLevelPlan + 1 ? c.best
                                                : c.others;
      comparison.saturation[policy][trafficLO] = x;
      // The other road gets half, so the verdict has to come from the busier road: at 1.3 on one
      // and 0.65 on the other, the policy is over capacity. Half of infinity is still infinity.
      comparison.saturation[policy][trafficNS] = x / 2;
    }
    EXPECT_EQ(cellText(cell), c.text) << c.what;
    EXPECT_EQ(cellCapacity(cell), c.capacity) << c.what;
  }
}

// Each table of a sweep gives the adaptive policy against its own baseline, marked for that
// pair's capacity; the precision, asked of the best fixed plan's difference, marks its table
// alone. A figure of four digits reads as a ratio, so that a cell never fills its column.
TEST(Sweep, EachTableComparesWithItsOwnBaseline) {
  struct Case {
    const char* what;
    SweepBaseline baseline;
    // The ratio is 1 plus this fraction: 12.0 more than the baseline is 13 times it, hence "×13",
    // while 9.98 still fits as "+998%".
    double relative;
    double baselineSaturation;  // the other policies' 0.5
    bool precisionMet;
    const char* text;
  } cases[] = {
      {"best, within capacity", SweepBaseline::bestFixed, 0.04, 0.5, true, "+4%"},
      {"Webster, within capacity", SweepBaseline::webster, -0.3, 0.5, true, "−30%"},
      {"actuated, within capacity", SweepBaseline::actuated, 2.5, 0.5, true, "+250%"},
      {"Webster near capacity", SweepBaseline::webster, -0.3, 0.96, true, "−30%*"},
      {"actuated over capacity", SweepBaseline::actuated, 2.5, 1.2, true, "+250%!"},
      {"best short of the precision", SweepBaseline::bestFixed, 0.04, 0.5, false, "+4%?"},
      {"Webster, the precision not its", SweepBaseline::webster, -0.3, 0.5, false, "−30%"},
      {"+1000% and more", SweepBaseline::actuated, 12.0, 0.5, true, "×13"},
      {"just under +1000%", SweepBaseline::actuated, 9.98, 0.5, true, "+998%"},
  };
  for (const Case& c : cases) {
    SweepCell cell{{10, 5}, true, Comparison{}};
    Comparison& comparison = cell.comparison;
    comparison.best = 1;
    cell.precisionMet = c.precisionMet;
    const int policy = c.baseline == SweepBaseline::webster    ? int(websterPolicy)
                       : c.baseline == SweepBaseline::actuated ? int(actuatedPolicy)
                                                               : firstLevelPlan + 1;
    // Only the baseline under test gets the case's saturation; the adaptive policy stays at 0.5,
    // so a mark can come only from the baseline.
    for (int p = 0; p < policyCount; ++p)
      comparison.saturation[p][trafficLO] = p == policy ? c.baselineSaturation : 0.5;
    PairedComparison& paired = c.baseline == SweepBaseline::webster    ? comparison.againstWebster
                               : c.baseline == SweepBaseline::actuated ? comparison.againstActuated
                                                                       : comparison.againstBest;
    paired.relative = c.relative;
    // The verdict has to be a clear one, or the cell would show "≈" instead of the figure.
    paired.verdict = c.relative < 0 ? Verdict::adaptiveLower : Verdict::fixedLower;
    EXPECT_EQ(cellText(cell, c.baseline), c.text) << c.what;
    // The other tables see their own pairs: within capacity, no figure of their own.
    for (SweepBaseline other :
         {SweepBaseline::bestFixed, SweepBaseline::webster, SweepBaseline::actuated}) {
      // A baseline at 1.2 must not mark the tables that compare with another one.
      if (other != c.baseline) {
        EXPECT_EQ(cellCapacity(cell, other), CellCapacity::under) << c.what;
      }
    }
  }
}

// Builds one share of a grid of two by three cells, with shares counted from 1. The ranges in the
// settings must describe the same rates as the loops below, 2 and 4 by 1, 2 and 3.
Sweep smallSweep(int shareIndex, int shareCount) {
  Sweep sweep;
  sweep.settings = SweepSettings{{{{2, 4, 2}, {1, 3, 1}}},
                                 3600000000,
                                 3,
                                 PrecisionTarget{true, true, 0.05},
                                 99,
                                 0.02,
                                 TrafficModel::queue,
                                 defaultLostMicroseconds,
                                 shareIndex,
                                 shareCount};
  size_t number = 0;
  for (double lo : {2.0, 4.0})
    for (double ns : {1.0, 2.0, 3.0}) {
      // The number goes up for cells of other shares too, so each cell keeps its place in the
      // whole grid and gets the same values whichever share holds it.
      if (inShare(number++, shareIndex, shareCount)) {
        // Sevenths have no short decimal form, so the merge must carry the doubles through JSON
        // closely enough to print the same text again.
        SweepCell cell = cellWith(lo / 10 - ns / 7, Verdict::adaptiveLower);
        cell.rates[trafficLO] = lo;
        cell.rates[trafficNS] = ns;
        cell.runs = 3;
        // Products run 2, 4, 6 and 4, 8, 12, so the grid holds cells both with and without the
        // precision met.
        cell.precisionMet = lo * ns < 6;
        Comparison& c = cell.comparison;
        c.levelPlans = crossingLabProgram().levelPlans;
        c.adaptive = Estimate{lo * ns, 0.25, 3};
        for (int plan = 0; plan < programLevels; ++plan)
          c.fixed[plan] = Estimate{lo + ns + plan, 0.5, 3};
        // The number has already moved on, so the first cell gets 1 % programLevels.
        c.best = static_cast<int>(number % programLevels);
        c.againstBest.difference = c.against3030.difference = Estimate{-1.5, 0.75, 3};
        c.against3030.verdict = Verdict::noClearDifference;
        c.webster = Estimate{lo + ns, 0.5, 3};
        c.actuated = Estimate{lo + ns / 2, 0.5, 3};
        c.againstWebster.difference = Estimate{0.5, 1.0, 3};
        c.againstWebster.verdict = Verdict::noClearDifference;
        c.againstActuated.difference = Estimate{2.5, 1.0, 3};
        c.againstActuated.verdict = Verdict::fixedLower;
        // Only the cell of 4 by 3, with a product of 12, passes 10. JSON has no number for
        // infinity, so this cell also tests how that value is written and read back.
        for (int policy = 0; policy < policyCount; ++policy)
          for (TrafficRoad road : allRoads) {
            // The heaviest cell is over capacity under every policy, one with no service at all.
            c.saturation[policy][road] =
                lo * ns > 10 ? (policy == 0 ? INFINITY : 1.2) : lo * ns / 10;
            c.overflowPerHour[policy][road] = lo * ns > 10 ? 40 + road : 0;
          }
        sweep.cells.push_back(cell);
      }
    }
  return sweep;
}

TEST(Sweep, TheSharesJsonMergesIntoTheWholeSweep) {
  std::string whole = sweepJson(smallSweep(1, 1));
  // The shares come out of order and run together in one stream, so the merge must split them
  // itself and put the cells back in the grid's order.
  std::istringstream shares(sweepJson(smallSweep(3, 3)) + sweepJson(smallSweep(1, 3)) +
                            sweepJson(smallSweep(2, 3)));
  Sweep merged;
  std::string error;
  ASSERT_TRUE(mergeSweeps(shares, merged, error)) << error;
  EXPECT_EQ(sweepJson(merged), whole);
  EXPECT_EQ(sweepTable(merged), sweepTable(smallSweep(1, 1)));
}

TEST(Sweep, MergeRefusesWhatIsNotAllTheSharesOfOneSweep) {
  // Each of these is a valid second half that differs from the first in one setting, so both
  // shares are present and only the comparison of settings can refuse them.
  Sweep otherSeed = smallSweep(2, 2), otherModel = smallSweep(2, 2), otherLost = smallSweep(2, 2);
  otherSeed.settings.seed = 100;
  otherModel.settings.model = TrafficModel::sumo;
  otherLost.settings.lostMicroseconds = 3000000;
  struct Case {
    std::string input;
    // The start of the message expected. Share 1 given twice also leaves share 2 missing, but the
    // duplicate is what gets reported. In "not json" the first letter could begin null, so the
    // error falls on the second byte, counted from 1.
    const char* error;
  } cases[] = {
      {sweepJson(smallSweep(1, 2)), "share 2 of 2 is missing"},
      {sweepJson(smallSweep(1, 2)) + sweepJson(smallSweep(1, 2)), "share 1 of 2 is there twice"},
      {sweepJson(smallSweep(1, 2)) + sweepJson(otherSeed), "the shares are not of one sweep"},
      {sweepJson(smallSweep(1, 2)) + sweepJson(otherModel), "the shares are not of one sweep"},
      {sweepJson(smallSweep(1, 2)) + sweepJson(otherLost), "the shares are not of one sweep"},
      {"", "standard input: no share of a sweep to merge"},
      {"{\"cells\": []}",
       "standard input, share 1: JSON, but not a sweep's share as --cells K/N --json writes it"},
      {sweepJson(smallSweep(1, 2)) + "{\"sweep\": {}}",
       "standard input, share 2: JSON, but not a sweep's share"},
      {"not json", "standard input, byte 2: not JSON"},
  };
  for (const Case& c : cases) {
    std::istringstream input(c.input);
    Sweep merged;
    std::string error;
    EXPECT_FALSE(mergeSweeps(input, merged, error)) << c.error;
    // Searching backwards from position 0 can match only at the start, so this tests a prefix and
    // lets the message go on after it.
    EXPECT_EQ(error.rfind(c.error, 0), 0u) << error;
  }
}
}  // namespace
