// The infraction stamp: its fields, its place west of the crossing, and its date and time.
#include <gtest/gtest.h>

#include <string>

#include "crossing/crossing_state.h"
#include "crossing/infraction_stamp.h"
#include "tests/crossing/crossing_scenario.h"

namespace {

BOTH_BUILDS_SUITE(Stamp, CrossingScenario);

struct StampCase {
  SystemDate date;
  SystemTime time;  // at the start of the run; the infraction comes 2 s later
  std::string dateText;
  std::string timeText;
};

const StampCase stampCases[] = {
    {{2007, 3, 5}, {9, 7, 0}, "05/03/07", "09:07:02"},
    {{2026, 12, 22}, {23, 59, 50}, "22/12/26", "23:59:52"},
    {{2000, 1, 1}, {0, 0, 0}, "01/01/00", "00:00:02"},
    {{2099, 10, 31}, {12, 34, 55}, "31/10/99", "12:34:57"},
};

// The two field tests read the program's own fields, which only the host program shares with
// the test; on CROSSING.COM the same fields are seen through the screen, below.
TEST(StampFields, HoldDateAndTimeWithTheirEndings) {
  for (const StampCase& c : stampCases) {
    RunResult result = runScenario(Scenario{.keys = {{0, "1"}, {seconds(2), "s"}},
                                            .limit = seconds(3),
                                            .date = c.date,
                                            .time = c.time},
                                   ProgramBuild::host);
    ASSERT_EQ(result.ending, Ending::timeLimit);
    EXPECT_EQ(std::string(dateField, 11), c.dateText + std::string("\0\t$", 3));
    EXPECT_EQ(std::string(timeField, 10), c.timeText + std::string("\0$", 2));
  }
}

TEST_P(Stamp, StandsWestOfTheCrossingClearOfTheLiveCells) {
  const int64_t during = seconds(3) + milliseconds(500);
  RunResult result = runScenario(Scenario{.keys = {{0, "1"}, {seconds(2), "s"}},
                                          .snapshots = {during},
                                          .limit = seconds(4),
                                          .time = {9, 7, 0}});
  const ScreenSnapshot& screen = snapshotAt(result, during);
  // Columns 6-13 the date, 14 its character 0, 15 the TAB's blank, 16-23 the time, 24 its
  // character 0, then the crossing as drawn with the countdown and road LO's light.
  EXPECT_EQ(screen.rowBytes(14).substr(0, 40), std::string(6, ' ') + "22/12/26" + "  " +
                                                   "09:07:02" + std::string(8, ' ') + "27  A   ");
}

TEST_P(Stamp, ASecondInfractionOverwritesTheFirst) {
  const int64_t afterFirst = seconds(3);
  const int64_t afterSecond = seconds(20);
  RunResult result = runScenario(Scenario{.keys = {{0, "1"}, {seconds(2), "s"}, {seconds(15), "s"}},
                                          .snapshots = {afterFirst, afterSecond},
                                          .limit = seconds(21)});
  EXPECT_EQ(cellsAt(snapshotAt(result, afterFirst), stampPos, 18), "22/12/26  10:00:02");
  EXPECT_EQ(cellsAt(snapshotAt(result, afterSecond), stampPos, 18), "22/12/26  10:00:15");
}

TEST(StampFields, StartBlankInEveryExecution) {
  runScenario(Scenario{.keys = {{0, "1"}, {seconds(2), "s"}}, .limit = seconds(3)},
              ProgramBuild::host);
  runScenario(Scenario{.limit = seconds(1)}, ProgramBuild::host);
  EXPECT_EQ(std::string(dateField, 11), std::string(8, ' ') + "\t\t$");
  EXPECT_EQ(std::string(timeField, 10), std::string(9, ' ') + "$");
}

}  // namespace
