// The light cycle: the first run's writes, the countdown, the letters, and the phase lengths
// that the policy gives from the two roads' counts.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "crossing/crossing_state.h"
#include "tests/crossing/crossing_scenario.h"
#include "tests/crossing/crossing_texts.h"

namespace {

BOTH_BUILDS_SUITE(PhaseCycle, CrossingScenario);

TEST_P(PhaseCycle, FirstRunWritesRoadLOOpenTwiceThenAlternates) {
  RunResult result = runScenario(Scenario{.keys = {{0, "1"}}, .limit = seconds(100)});
  std::vector<PortWrite> writes = writesTo(result, parallel_ports::lpt1);
  ASSERT_GE(writes.size(), 5u);
  EXPECT_EQ(writes[0].value, lightLOOpen) << "the run's own first write";
  EXPECT_EQ(writes[1].value, lightLOOpen) << "the first switch opens road LO";
  EXPECT_LT(writes[1].at - writes[0].at, milliseconds(50));
  for (size_t i = 2; i < writes.size(); ++i)
    EXPECT_EQ(writes[i].value, i % 2 == 0 ? lightNSOpen : lightLOOpen) << "write " << i;
}

// The countdown of two phases, read in the middle of every second: 30 down to 1, twice; the
// letters follow the open road.
TEST_P(PhaseCycle, CountsDownFromTheFullLengthAndNeverShowsZero) {
  Scenario scenario{.keys = {{0, "1"}}, .limit = seconds(62)};
  for (int second = 0; second < 60; ++second)
    scenario.snapshots.push_back(middleOfSecond(0, second));
  RunResult result = runScenario(scenario);
  for (int second = 0; second < 60; ++second) {
    const ScreenSnapshot& screen = snapshotAt(result, middleOfSecond(0, second));
    const bool roadLOOpen = second < 30;
    const std::string seconds = std::to_string(30 - second % 30);
    EXPECT_EQ(fieldAt(screen, countdownPos), seconds + std::string(3 - seconds.size(), ' '))
        << "second " << second;
    EXPECT_EQ(cellsAt(screen, lightLOPos, 1), roadLOOpen ? "A" : "F") << "second " << second;
    EXPECT_EQ(cellsAt(screen, lightNSPos, 1), roadLOOpen ? "F" : "A") << "second " << second;
  }
}

TEST_P(PhaseCycle, SwitchClearsAndShowsTheOpeningRoadsCounterBeforeTheLightsChange) {
  // Three LO vehicles in the first phase; at the switch to NS the LO count stays shown and
  // the NS counter appears as 0.
  const int64_t lastLOSecond = middleOfSecond(0, 29);
  const int64_t firstNSSecond = middleOfSecond(0, 30);
  RunResult result = runScenario(Scenario{.keys = {{0, "1"}, {seconds(5), "aaa"}},
                                          .snapshots = {lastLOSecond, firstNSSecond},
                                          .limit = seconds(32)});
  EXPECT_EQ(fieldAt(snapshotAt(result, lastLOSecond), countLOPos), "3  ");
  EXPECT_EQ(fieldAt(snapshotAt(result, firstNSSecond), countLOPos), "3  ");
  EXPECT_EQ(fieldAt(snapshotAt(result, firstNSSecond), countNSPos), "0  ");
}

struct PolicyCase {
  int vehiclesLO;  // in each of the first and third phases (road LO open)
  int vehiclesNS;  // in the second phase (road NS open)
  char level;      // shown from the third phase on
  int secondsLO;   // length of the third phase
  int secondsNS;   // length of the fourth
};

// The level comes from r = countLO * 6 / countNS with both counts of the last completed
// greens; road LO gets the level's first length, road NS its second.
const PolicyCase policyCases[] = {
    {2, 1, '1', 40, 20},    // r = 12
    {20, 10, '1', 40, 20},  // r = 12, the product above 8 bits
    {3, 2, '2', 35, 25},    // r = 9
    {5, 3, '2', 35, 25},    // r = 10
    {2, 2, '3', 30, 30},    // r = 6
    {2, 3, '3', 30, 30},    // r = 4
    {1, 2, '4', 25, 35},    // r = 3
    {1, 3, '5', 20, 40},    // r = 2
    {0, 1, '5', 20, 40},    // r = 0
    {0, 0, '3', 30, 30},    // countNS 0: the level stays as it was
};

std::string vehicleKeys(char key, int count) { return std::string(count, key); }

TEST_P(PhaseCycle, PolicyLevelAndPhaseLengthsFromTheCounts) {
  for (const PolicyCase& c : policyCases) {
    // Phase 1: 0 to ~29.7 s; phase 2: to ~59.3 s; phase 3 starts there.
    const int64_t inPhase3 = seconds(61);
    RunResult result =
        runScenario(Scenario{.keys = {{0, "1"},
                                      {seconds(3), vehicleKeys('a', c.vehiclesLO)},
                                      {seconds(33), vehicleKeys('s', c.vehiclesNS)},
                                      {seconds(62), vehicleKeys('a', c.vehiclesLO)}},
                             .snapshots = {middleOfSecond(0, 15), middleOfSecond(0, 45), inPhase3},
                             .limit = seconds(170)});
    const std::string context =
        "LO " + std::to_string(c.vehiclesLO) + ", NS " + std::to_string(c.vehiclesNS);
    std::vector<int64_t> starts = phaseStarts(result);
    ASSERT_GE(starts.size(), 5u) << context;
    const double tolerance = 1.5 * tickMicroseconds;
    EXPECT_NEAR(starts[1] - starts[0], 30 * phaseSecondMicroseconds, tolerance) << context;
    EXPECT_NEAR(starts[2] - starts[1], 30 * phaseSecondMicroseconds, tolerance)
        << context << ": no NS count yet, the start level holds";
    EXPECT_NEAR(starts[3] - starts[2], c.secondsLO * phaseSecondMicroseconds, tolerance) << context;
    EXPECT_NEAR(starts[4] - starts[3], c.secondsNS * phaseSecondMicroseconds, tolerance) << context;
    EXPECT_EQ(cellsAt(snapshotAt(result, middleOfSecond(0, 15)), levelPos, 1), "3") << context;
    EXPECT_EQ(cellsAt(snapshotAt(result, middleOfSecond(0, 45)), levelPos, 1), "3") << context;
    EXPECT_EQ(cellsAt(snapshotAt(result, inPhase3), levelPos, 1), std::string(1, c.level))
        << context;
  }
}

// Every run starts at level 3 with 30 seconds for road LO, even with counts left over from
// the run before; those counts then feed the second phase's level.
TEST_P(PhaseCycle, EveryRunStartsAtLevelThreeAndCountsCarryOver) {
  // Run 1: one NS vehicle in its NS phase, then quit. Run 2: two LO vehicles; at its switch
  // to NS, r = 2 * 6 / 1 = 12, level 1, road NS 20 s.
  const int64_t run2 = seconds(40);
  const int64_t run2Phase2 = run2 + seconds(31);
  RunResult result = runScenario(Scenario{.keys = {{0, "1"},
                                                   {seconds(32), "s"},
                                                   {seconds(35), "q"},
                                                   {run2, "1"},
                                                   {run2 + seconds(2), "aa"}},
                                          .snapshots = {middleOfSecond(run2, 1), run2Phase2},
                                          .limit = run2 + seconds(75)});
  std::vector<int64_t> starts = phaseStarts(result, run2);
  ASSERT_GE(starts.size(), 3u);
  const double tolerance = 1.5 * tickMicroseconds;
  EXPECT_NEAR(starts[1] - starts[0], 30 * phaseSecondMicroseconds, tolerance);
  EXPECT_NEAR(starts[2] - starts[1], 20 * phaseSecondMicroseconds, tolerance);
  EXPECT_EQ(cellsAt(snapshotAt(result, middleOfSecond(run2, 1)), levelPos, 1), "3");
  EXPECT_EQ(cellsAt(snapshotAt(result, run2Phase2), levelPos, 1), "1");
}

// A fresh start of the program forgets the counts, the port and the stamp of the last one.
TEST_P(PhaseCycle, ProgramStartsAfreshInTheSameProcess) {
  runScenario(Scenario{.keys = {{0, "222"}, {0, "1"}, {seconds(32), "s"}, {seconds(33), "a"}},
                       .limit = seconds(36)});
  const int64_t inPhase2 = seconds(31);
  RunResult fresh = runScenario(Scenario{.keys = {{0, "1"}, {seconds(2), "aa"}},
                                         .snapshots = {middleOfSecond(0, 1), inPhase2},
                                         .limit = seconds(75)});
  ASSERT_FALSE(fresh.portWrites.empty());
  EXPECT_EQ(fresh.portWrites[0].port, parallel_ports::lpt1);
  std::vector<int64_t> starts = phaseStarts(fresh);
  ASSERT_GE(starts.size(), 3u);
  EXPECT_NEAR(starts[2] - starts[1], 30 * phaseSecondMicroseconds, 1.5 * tickMicroseconds)
      << "no NS count carried over from the other execution";
  EXPECT_EQ(cellsAt(snapshotAt(fresh, inPhase2), stampPos, 8), "        ")
      << "no stamp carried over";
}

// The low 16 bits of the tick count wrap at 00:59:59.6; a second across it lasts 18 ticks.
TEST_P(PhaseCycle, ASecondAcrossTheTickWrapStillLastsEighteenTicks) {
  RunResult result =
      runScenario(Scenario{.keys = {{0, "1"}}, .limit = seconds(65), .time = {0, 59, 50}});
  std::vector<int64_t> starts = phaseStarts(result);
  ASSERT_GE(starts.size(), 2u);
  EXPECT_NEAR(starts[1] - starts[0], 30 * phaseSecondMicroseconds, 1.5 * tickMicroseconds);
}

}  // namespace
