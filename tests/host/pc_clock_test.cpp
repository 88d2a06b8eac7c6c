// The PC clock: ticks since local midnight, the date and time, and their setting.
#include "realmode/host/devices/pc_clock.h"

#include <gtest/gtest.h>

#include <string>

#include "realmode/dos_calendar.h"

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

// The wait until the next tick ends on the first microsecond of the new count, midnight too.
TEST(PcClock, TheNextTickComesAfterTheMicrosecondsItSays) {
  struct Case {
    SystemTime time;
    int64_t extraMicros;
  } const cases[] = {
      {{0, 0, 0}, 0},          // a tick boundary itself
      {{0, 0, 0}, 54924},      // the last microsecond of tick 0
      {{10, 0, 0}, 20011},     // within a tick
      {{23, 59, 59}, 999000},  // within the day's last, shorter tick
      {{23, 59, 59}, 999999},  // the day's last microsecond
  };
  for (const Case& c : cases) {
    FixedTime source;
    source.now = localMicrosecondsOf({2026, 12, 22}, c.time) + c.extraMicros;
    PcClock clock(source);
    const uint16_t before = clock.ticks();
    const int64_t wait = clock.microsecondsUntilNextTick();
    ASSERT_GE(wait, 1);
    source.now += wait - 1;
    EXPECT_EQ(clock.ticks(), before)
        << "a microsecond early, at " << int(c.time.hour) << "h +" << c.extraMicros << "us";
    source.now += 1;
    EXPECT_NE(clock.ticks(), before) << "at " << int(c.time.hour) << "h +" << c.extraMicros << "us";
  }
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

// Day numbers count from 1970-01-01, and over the years the clock takes each next number is
// the next day of the calendar, leap days included, and gives its date back.
TEST(PcClock, DayNumbersFollowTheCalendar) {
  struct Case {
    SystemDate date;
    int64_t days;
  } const cases[] = {
      {{1970, 1, 1}, 0},      {{1969, 12, 31}, -1},  {{1980, 1, 1}, 3652},
      {{2000, 2, 29}, 11016}, {{2000, 3, 1}, 11017}, {{2099, 12, 31}, 47481},
  };
  for (const Case& c : cases)
    EXPECT_EQ(daysFromCivil(c.date), c.days)
        << c.date.year << "-" << int(c.date.month) << "-" << int(c.date.day);
  constexpr uint8_t monthDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  int64_t days = daysFromCivil({dosCalendar::firstYear, 1, 1});
  for (uint16_t year = dosCalendar::firstYear; year <= dosCalendar::lastYear; ++year)
    for (uint8_t month = 1; month <= 12; ++month) {
      uint8_t last = monthDays[month - 1] + (month == 2 && year % 4 == 0 ? 1 : 0);
      for (uint8_t day = 1; day <= last; ++day, ++days) {
        SystemDate back = civilFromDays(days);
        ASSERT_EQ(daysFromCivil({year, month, day}), days)
            << year << "-" << int(month) << "-" << int(day);
        ASSERT_TRUE(back.year == year && back.month == month && back.day == day) << days;
      }
    }
}

// The date goes on from the last day DOS takes to its first, as DOS's clock does; the time of
// day and the ticks go on as every midnight.
TEST(PcClock, AfterTheLastDayOf2099ComesTheFirstOf1980) {
  FixedTime source;
  PcClock clock(source);
  ASSERT_TRUE(clock.setDate({2099, 12, 31}));
  ASSERT_TRUE(clock.setTime({23, 59, 59}));
  source.now += 1000000;
  SystemDate date = clock.date();
  EXPECT_EQ(date.year, 1980);
  EXPECT_EQ(date.month, 1);
  EXPECT_EQ(date.day, 1);
  EXPECT_EQ(clock.time().hour, 0);
  EXPECT_EQ(clock.ticks(), 0) << "midnight, as every day";
  EXPECT_TRUE(clock.setTime({12, 0, 0})) << "the date stays one the clock takes";
  EXPECT_EQ(clock.date().year, 1980);
  source.now += 366 * microsecondsPerDay;  // 1980 is a leap year
  EXPECT_EQ(clock.date().year, 1981);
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

TEST(PacedTimeSource, ThePcClockRunsSpeedTimesAsFastAsTheHostClock) {
  struct Case {
    int speed;
    int64_t hostMicroseconds;
    SystemDate date;
    SystemTime time;
    uint16_t ticks;
  } const cases[] = {
      // 10:00:03 is 655,489 ticks since midnight, 0x1_0081 in the low 16 bits
      {1, 3000000, {2026, 12, 22}, {10, 0, 3}, 0x0081},
      {10, 3000000, {2026, 12, 22}, {10, 0, 30}, 620},   // 656,156 ticks
      {100, 3000000, {2026, 12, 22}, {10, 5, 0}, 5536},  // 661,072 ticks
      {100, 504000000, {2026, 12, 23}, {0, 0, 0}, 0},    // 14 hours of the PC: the next day
  };
  for (const Case& c : cases) {
    int64_t host = 777;  // any start: only the time since counts
    PacedTimeSource source(
        c.speed, [&] { return host; }, localMicrosecondsOf({2026, 12, 22}, {10, 0, 0}));
    PcClock clock(source);
    host += c.hostMicroseconds;
    SystemDate date = clock.date();
    SystemTime time = clock.time();
    std::string where = "speed " + std::to_string(c.speed) + " after " +
                        std::to_string(c.hostMicroseconds) + " us of the host";
    EXPECT_EQ(source.elapsedMicroseconds(), c.speed * c.hostMicroseconds) << where;
    EXPECT_EQ(date.day, c.date.day) << where;
    EXPECT_EQ(time.hour, c.time.hour) << where;
    EXPECT_EQ(time.minute, c.time.minute) << where;
    EXPECT_EQ(time.second, c.time.second) << where;
    EXPECT_EQ(clock.ticks(), c.ticks) << where;
  }
}

}  // namespace
