// The adaptive policy's two decisions on their own: the level that a ratio of the counts
// chooses, and how long each road's green lasts at a level.
#include <gtest/gtest.h>

#include "crossing/crossing_state.h"

namespace {

TEST(Policy, LevelOnEachSideOfEveryRatioBoundary) {
  struct Case {
    uint16_t ratio;  // (countLO * 6) div countNS
    uint8_t level;
  } cases[] = {
      {0, 5},        // road LO had no vehicle
      {2, 5},        // the last of level 5: road NS more than twice as busy
      {3, 4},        // level 4's one ratio
      {4, 3},        // the first of level 3: about even
      {8, 3},        // the last of level 3
      {9, 2},        // the first of level 2
      {11, 2},       // the last of level 2
      {12, 1},       // the first of level 1: road LO twice as busy or more
      {255 * 6, 1},  // the most that two 8-bit counts give
      {65535, 1},    // the largest ratio there is
  };
  for (const Case& c : cases) EXPECT_EQ(levelForRatio(c.ratio), c.level) << "ratio " << c.ratio;
}

TEST(Policy, GreenSecondsOfEachRoadAtEveryLevel) {
  struct Case {
    uint8_t level;
    uint8_t secondsLO;
    uint8_t secondsNS;
  } cases[] = {
      {1, 40, 20},
      {2, 35, 25},
      {3, 30, 30},
      {4, 25, 35},
      {5, 20, 40},
      // A level outside 1 to 5 takes level 5's lengths.
      {0, 20, 40},
      {6, 20, 40},
      {255, 20, 40},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(greenSeconds(c.level, roadLO), c.secondsLO) << "level " << int(c.level);
    EXPECT_EQ(greenSeconds(c.level, roadNS), c.secondsNS) << "level " << int(c.level);
  }
}

}  // namespace
