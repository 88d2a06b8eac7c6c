#include "realmode/host/devices/pc_clock.h"

#include <time.h>

#include <algorithm>

#include "realmode/dos_calendar.h"

namespace {
constexpr int64_t pitHertz = 1193182;  // the timer's input clock
constexpr int64_t ticksDivisor = 65536;

constexpr int64_t ticksAt(int64_t microsecondsSinceMidnight) {
  return microsecondsSinceMidnight * pitHertz / (ticksDivisor * microsecondsPerSecond);
}

int64_t floorDiv(int64_t a, int64_t b) { return a / b - (a % b < 0 ? 1 : 0); }
int64_t intoDay(int64_t localMicros) {
  return localMicros - floorDiv(localMicros, microsecondsPerDay) * microsecondsPerDay;
}
}  // namespace

int64_t HostTimeSource::localMicroseconds() {
  timespec now;
  clock_gettime(CLOCK_REALTIME, &now);
  if (now.tv_sec >= offsetValidUntil_) {
    // Zone offsets change on whole minutes at most, so one look-up a minute is enough.
    time_t seconds = now.tv_sec;
    tm local;
    localtime_r(&seconds, &local);
    utcOffsetSeconds_ = local.tm_gmtoff;
    offsetValidUntil_ = now.tv_sec - now.tv_sec % 60 + 60;
  }
  return (now.tv_sec + utcOffsetSeconds_) * microsecondsPerSecond +
         now.tv_nsec / nanosecondsPerMicrosecond;
}

PacedTimeSource::PacedTimeSource(int speed, std::function<int64_t()> hostMicroseconds,
                                 int64_t startLocalMicroseconds)
    : speed_(speed),
      hostMicroseconds_(std::move(hostMicroseconds)),
      hostStart_(hostMicroseconds_()),
      startLocal_(startLocalMicroseconds) {}

// Days from and to the proleptic Gregorian calendar, after H. Hinnant's public-domain method.
int64_t daysFromCivil(SystemDate date) {
  int64_t year = date.year - (date.month <= 2 ? 1 : 0);
  int64_t era = floorDiv(year, 400);
  int64_t yearOfEra = year - era * 400;
  int64_t monthFromMarch = (date.month + 9) % 12;
  int64_t dayOfYear = (153 * monthFromMarch + 2) / 5 + date.day - 1;
  int64_t dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
  return era * 146097 + dayOfEra - 719468;
}

SystemDate civilFromDays(int64_t days) {
  days += 719468;
  int64_t era = floorDiv(days, 146097);
  int64_t dayOfEra = days - era * 146097;
  int64_t yearOfEra = (dayOfEra - dayOfEra / 1460 + dayOfEra / 36524 - dayOfEra / 146096) / 365;
  int64_t dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
  int64_t monthFromMarch = (5 * dayOfYear + 2) / 153;
  uint8_t day = static_cast<uint8_t>(dayOfYear - (153 * monthFromMarch + 2) / 5 + 1);
  uint8_t month =
      static_cast<uint8_t>(monthFromMarch < 10 ? monthFromMarch + 3 : monthFromMarch - 9);
  int64_t year = yearOfEra + era * 400 + (month <= 2 ? 1 : 0);
  return SystemDate{static_cast<uint16_t>(year), month, day};
}

bool isValidDate(SystemDate date) {
  if (date.year < dosCalendar::firstYear || date.year > dosCalendar::lastYear || date.month < 1 ||
      date.month > 12 || date.day < 1)
    return false;
  // The day is real when it comes back unchanged from its day number.
  SystemDate back = civilFromDays(daysFromCivil(date));
  return back.month == date.month && back.day == date.day;
}

bool isValidTime(SystemTime time) { return time.hour < 24 && time.minute < 60 && time.second < 60; }

int64_t localMicrosecondsOf(SystemDate date, SystemTime time) {
  return daysFromCivil(date) * microsecondsPerDay +
         ((time.hour * 60 + time.minute) * 60 + time.second) * microsecondsPerSecond;
}

uint32_t PcClock::ticksSinceMidnight() { return static_cast<uint32_t>(ticksAt(intoDay(now()))); }

int64_t PcClock::microsecondsUntilNextTick() {
  int64_t sinceMidnight = intoDay(now());
  int64_t next = ticksAt(sinceMidnight) + 1;
  // The first microsecond whose tick count is next, rounded up.
  int64_t boundary = (next * ticksDivisor * microsecondsPerSecond + pitHertz - 1) / pitHertz;
  return std::min(boundary, microsecondsPerDay) - sinceMidnight;
}

SystemDate PcClock::date() { return civilFromDays(floorDiv(now(), microsecondsPerDay)); }

SystemTime PcClock::time() {
  int64_t seconds = intoDay(now()) / microsecondsPerSecond;
  return SystemTime{static_cast<uint8_t>(seconds / 3600), static_cast<uint8_t>(seconds / 60 % 60),
                    static_cast<uint8_t>(seconds % 60)};
}

bool PcClock::setDate(SystemDate date) {
  if (!isValidDate(date)) return false;
  int64_t current = now();
  offset_ += daysFromCivil(date) * microsecondsPerDay + intoDay(current) - current;
  return true;
}

bool PcClock::setTime(SystemTime time) {
  if (!isValidTime(time)) return false;
  offset_ += localMicrosecondsOf(date(), time) - now();
  return true;
}
