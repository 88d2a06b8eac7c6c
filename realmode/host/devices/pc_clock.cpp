/*
 * Turns microseconds of local civil time into a PC's BIOS tick count, DOS date and DOS time, and
 * back. A time source gives the raw instant, PcClock adds its offset to it, and each query splits
 * the sum into a day number and the microseconds since that day's midnight. Setting the date or
 * time only moves the offset, so ticks, date and time stay in step with one another.
 */
#include "realmode/host/devices/pc_clock.h"

#include <time.h>

#include <algorithm>
#include <chrono>

#include "realmode/dos_calendar.h"

namespace chrono = std::chrono;

namespace {

// The day of an instant, and the microseconds of it since its midnight.
int64_t dayOf(int64_t localMicros) {
  // floor, not plain division, keeps instants before 1970 right: -1 belongs to day -1, and
  // intoDay() then gives 86,399,999,999 instead of a negative time.
  return chrono::floor<chrono::days>(chrono::microseconds(localMicros)).count();
}

int64_t intoDay(int64_t localMicros) {
  return localMicros - dayOf(localMicros) * microsecondsPerDay;
}

// After 31/12/2099 comes 01/01/1980, as DOS's clock goes on: the date stays one that DOS (and
// the date dialogue) takes, on the host as on DOS.
int64_t dayInDosRange(int64_t days) {
  const int64_t first = daysFromCivil({dosCalendar::firstYear, 1, 1});
  const int64_t end = daysFromCivil({dosCalendar::lastYear + 1, 1, 1});
  // end is the first day past the range, so 2100-01-01 folds to 1980-01-01 and the day after it to
  // 1980-01-02; a day before the range passes unchanged.
  return days < end ? days : first + (days - first) % (end - first);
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
    // The next whole minute: a look-up at second 125 holds until 125 - 5 + 60 = 180.
    offsetValidUntil_ = now.tv_sec - now.tv_sec % 60 + 60;
  }
  return (now.tv_sec + utcOffsetSeconds_) * microsecondsPerSecond +
         now.tv_nsec / nanosecondsPerMicrosecond;
}

// hostStart_ is read through hostMicroseconds_, so that member must stay declared before it.
PacedTimeSource::PacedTimeSource(int speed, std::function<int64_t()> hostMicroseconds,
                                 int64_t startLocalMicroseconds)
    : speed_(speed),
      hostMicroseconds_(std::move(hostMicroseconds)),
      hostStart_(hostMicroseconds_()),
      startLocal_(startLocalMicroseconds) {}

// Local days from and to the proleptic Gregorian calendar, day 0 being 1970-01-01.
int64_t daysFromCivil(SystemDate date) {
  return chrono::local_days(chrono::year(date.year) / date.month / date.day)
      .time_since_epoch()
      .count();
}

SystemDate civilFromDays(int64_t days) {
  chrono::year_month_day date{chrono::local_days(chrono::days(days))};
  return SystemDate{static_cast<uint16_t>(static_cast<int>(date.year())),
                    static_cast<uint8_t>(static_cast<unsigned>(date.month())),
                    static_cast<uint8_t>(static_cast<unsigned>(date.day()))};
}

bool isValidDate(SystemDate date) {
  return date.year >= dosCalendar::firstYear && date.year <= dosCalendar::lastYear &&
         chrono::year_month_day(chrono::year(date.year), chrono::month(date.month),
                                chrono::day(date.day))
             .ok();
}

bool isValidTime(SystemTime time) { return time.hour < 24 && time.minute < 60 && time.second < 60; }

int64_t localMicrosecondsOf(SystemDate date, SystemTime time) {
  return daysFromCivil(date) * microsecondsPerDay +
         ((time.hour * 60 + time.minute) * 60 + time.second) * microsecondsPerSecond;
}

int64_t biosTicksAt(int64_t microsecondsSinceMidnight) {
  return microsecondsSinceMidnight * pitHertz / (ticksDivisor * microsecondsPerSecond);
}

// Rounding up makes this match biosTicksAt(): tick 1 begins at about 54,925.4, so 54,926 is
// returned, the first whole microsecond that biosTicksAt() counts as 1.
int64_t biosTickStart(int64_t tick) {
  return (tick * ticksDivisor * microsecondsPerSecond + pitHertz - 1) / pitHertz;
}

uint32_t PcClock::ticksSinceMidnight() {
  return static_cast<uint32_t>(biosTicksAt(intoDay(now())));
}

int64_t PcClock::microsecondsUntilNextTick() {
  int64_t sinceMidnight = intoDay(now());
  int64_t boundary = biosTickStart(biosTicksAt(sinceMidnight) + 1);
  // Midnight falls inside tick 1,573,042, so the day's last tick is cut short there.
  return std::min(boundary, microsecondsPerDay) - sinceMidnight;
}

SystemDate PcClock::date() { return civilFromDays(dayInDosRange(dayOf(now()))); }

SystemTime PcClock::time() {
  int64_t seconds = intoDay(now()) / microsecondsPerSecond;
  return SystemTime{static_cast<uint8_t>(seconds / 3600), static_cast<uint8_t>(seconds / 60 % 60),
                    static_cast<uint8_t>(seconds % 60)};
}

bool PcClock::setDate(SystemDate date) {
  if (!isValidDate(date)) return false;
  int64_t current = now();
  // One reading serves both terms, so the time of day is kept exactly even as the source runs on.
  offset_ += daysFromCivil(date) * microsecondsPerDay + intoDay(current) - current;
  return true;
}

bool PcClock::setTime(SystemTime time) {
  if (!isValidTime(time)) return false;
  offset_ += localMicrosecondsOf(date(), time) - now();
  return true;
}
