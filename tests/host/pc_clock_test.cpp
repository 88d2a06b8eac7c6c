// The PC clock: ticks since local midnight, the date and time, and their setting.
#include "realmode/host/devices/pc_clock.h"

#include <gtest/gtest.h>

namespace {

// Checks a tick count and a calendar that are both computed from one settable count of
// microseconds. FixedTime holds that count in a public field, so a test puts it at an exact
// moment, builds a PcClock on it and moves time by adding to the field. No real time passes, so
// edges one microsecond wide, such as the last tick before midnight, come out the same on each
// run.
class FixedTime : public TimeSource {
 public:
  int64_t localMicroseconds() override { return now; }
  int64_t now = 0;
};

TEST(PcClock, TicksCountFromLocalMidnightAtTheTimerRate) {
  struct Case {
    SystemTime time;
    int64_t extraMicros;
    uint16_t ticks;
  } const cases[] = {
      {{0, 0, 0}, 0, 0},
      {{0, 0, 1}, 0, 18},              // 18.2 ticks a second
      {{0, 0, 0}, 989000, 18},         // 18 ticks take about 0.989 s
      {{1, 0, 0}, 0, 65543 & 0xFFFF},  // 3600 s is 65,543 ticks: the low 16 bits wrap
      {{23, 59, 59}, 999999, 0x00B2},  // last tick of the day, 1,573,042 = 0x1800B2
  };
  for (const Case& c : cases) {
    FixedTime source;
    // The ticks count from midnight, so the date is arbitrary and just the time of day plus the
    // extra microseconds decides the result.
    source.now = localMicrosecondsOf({2026, 12, 22}, c.time) + c.extraMicros;
    PcClock clock(source);
    EXPECT_EQ(clock.ticks(), c.ticks) << int(c.time.hour) << ":" << int(c.time.minute) << ":"
                                      << int(c.time.second) << " +" << c.extraMicros << "us";
  }
}

TEST(PcClock, TickCountStartsAgainAtMidnight) {
  FixedTime source;
  // One microsecond before midnight, where the low 16 bits of the count are B2h, or 178.
  source.now = localMicrosecondsOf({2026, 12, 22}, {23, 59, 59}) + 999999;
  PcClock clock(source);
  uint16_t before = clock.ticks();
  source.now += 1;
  EXPECT_EQ(clock.ticks(), 0);
  // The cast takes the difference modulo 65536: 0 - 178 gives 65358, where plain int arithmetic
  // would give -178 and a wait would seem not to have ended.
  EXPECT_GE(static_cast<uint16_t>(clock.ticks() - before), 18) << "a pause across midnight ends";
}

TEST(PcClock, DateAndTimeComeFromTheSource) {
  FixedTime source;
  source.now = localMicrosecondsOf({2024, 2, 29}, {9, 7, 2}) + 500000;
  PcClock clock(source);
  SystemDate date = clock.date();
  SystemTime time = clock.time();
  EXPECT_EQ(date.year, 2024);
  EXPECT_EQ(date.month, 2);
  EXPECT_EQ(date.day, 29);
  EXPECT_EQ(time.hour, 9);
  EXPECT_EQ(time.minute, 7);
  EXPECT_EQ(time.second, 2);
}

TEST(PcClock, SettingMovesThisClockOnlyAndKeepsTheOtherHalf) {
  FixedTime source;
  source.now = localMicrosecondsOf({2026, 12, 22}, {10, 30, 0});
  PcClock clock(source);
  ASSERT_TRUE(clock.setDate({2000, 1, 31}));
  EXPECT_EQ(clock.date().year, 2000);
  EXPECT_EQ(clock.time().hour, 10);
  // Two seconds before midnight on 31 January, so the three seconds added below cross a day and a
  // month at once.
  ASSERT_TRUE(clock.setTime({23, 59, 58}));
  EXPECT_EQ(clock.date().day, 31);
  source.now += 3 * 1000000;  // the set clock runs on with its source
  EXPECT_EQ(clock.date().month, 2);
  EXPECT_EQ(clock.date().day, 1);
  EXPECT_EQ(clock.time().second, 1);
}

TEST(PcClock, RefusesDatesAndTimesThatDoNotExist) {
  struct DateCase {
    SystemDate date;
    bool valid;
  } const dates[] = {
      {{2024, 2, 29}, true},  {{2023, 2, 29}, false},  {{2000, 2, 29}, true},
      {{2100, 1, 1}, false},  {{1979, 12, 31}, false}, {{1980, 1, 1}, true},
      {{2099, 12, 31}, true}, {{2026, 4, 31}, false},  {{2026, 13, 1}, false},
      {{2026, 0, 1}, false},  {{2026, 1, 0}, false},
  };
  for (const DateCase& c : dates) {
    FixedTime source;
    PcClock clock(source);
    EXPECT_EQ(clock.setDate(c.date), c.valid)
        << c.date.year << "-" << int(c.date.month) << "-" << int(c.date.day);
    // The source stands at 0, which is in 1970, a year that no accepted row uses.
    EXPECT_EQ(clock.date().year, c.valid ? c.date.year : 1970) << "a refused date changes nothing";
  }
  FixedTime source;
  PcClock clock(source);
  EXPECT_FALSE(clock.setTime({24, 0, 0}));
  EXPECT_FALSE(clock.setTime({0, 60, 0}));
  EXPECT_FALSE(clock.setTime({0, 0, 60}));
  EXPECT_EQ(clock.time().hour, 0);
}

}  // namespace
