// The PC's clock: BIOS ticks since midnight (1,193,182 / 65,536 a second), and the DOS date
// and time. It runs on a time source of local civil time and keeps its own offset, so that
// setting the date or the time changes this machine's clock only, never the host's.
#pragma once

#include <stdint.h>

#include <functional>

#include "realmode/host/text/host_facts.h"
#include "realmode/realmode.h"

// Local civil time in microseconds since 1970-01-01 00:00 local time.
class TimeSource {
 public:
  virtual ~TimeSource() = default;
  virtual int64_t localMicroseconds() = 0;
  // How long the host waits while this source moves on by sourceMicroseconds.
  virtual int64_t realMicrosecondsFor(int64_t sourceMicroseconds) const {
    return sourceMicroseconds;
  }
};

// The host's wall clock in its local time zone.
class HostTimeSource : public TimeSource {
 public:
  int64_t localMicroseconds() override;

 private:
  int64_t utcOffsetSeconds_ = 0;
  int64_t offsetValidUntil_ = 0;  // UTC second at which the zone offset is looked up again
};

// The virtual PC's own time: from the local time it starts at, it runs `speed` times as fast
// as a monotonic host clock (--speed 10: a 30-second phase lasts 3 seconds of the host's).
// Its elapsed time, the PC's seconds since start, times the trace and the traffic.
class PacedTimeSource : public TimeSource {
 public:
  PacedTimeSource(int speed, std::function<int64_t()> hostMicroseconds,
                  int64_t startLocalMicroseconds);
  int64_t localMicroseconds() override { return startLocal_ + elapsedMicroseconds(); }
  int64_t elapsedMicroseconds() { return (hostMicroseconds_() - hostStart_) * speed_; }
  // Rounded up, so that the PC's time has got there when the host's wait ends.
  int64_t realMicrosecondsFor(int64_t sourceMicroseconds) const override {
    return (sourceMicroseconds + speed_ - 1) / speed_;
  }

 private:
  int speed_;
  std::function<int64_t()> hostMicroseconds_;
  int64_t hostStart_;
  int64_t startLocal_;
};

int64_t daysFromCivil(SystemDate date);  // days since 1970-01-01
SystemDate civilFromDays(int64_t days);
bool isValidDate(SystemDate date);  // a real calendar day of the years DOS takes (dos_calendar.h)
bool isValidTime(SystemTime time);
int64_t localMicrosecondsOf(SystemDate date, SystemTime time);
// The BIOS tick's length: the timer's input clock of 1,193,182 Hz divided by 65,536.
constexpr int64_t pitHertz = 1193182;
constexpr int64_t ticksDivisor = 65536;
constexpr double tickSeconds = static_cast<double>(ticksDivisor) / pitHertz;
constexpr double tickMicroseconds = tickSeconds * microsecondsPerSecond;

// The BIOS tick count at an instant of the day, and the first microsecond of a tick (rounded
// up); the count starts again at 0 at midnight.
int64_t biosTicksAt(int64_t microsecondsSinceMidnight);
int64_t biosTickStart(int64_t tick);

class PcClock {
 public:
  explicit PcClock(TimeSource& source) : source_(source) {}

  uint32_t ticksSinceMidnight();
  uint16_t ticks() { return static_cast<uint16_t>(ticksSinceMidnight()); }  // its low 16 bits
  // Microseconds of the time source from now until the tick count next changes (at least 1):
  // the next tick boundary, or midnight, where the count starts again at 0.
  int64_t microsecondsUntilNextTick();
  // The host's time for that much of the source's (see TimeSource).
  int64_t realMicrosecondsFor(int64_t sourceMicroseconds) const {
    return source_.realMicrosecondsFor(sourceMicroseconds);
  }
  SystemDate date();
  SystemTime time();
  bool setDate(SystemDate date);  // keeps the time of day
  bool setTime(SystemTime time);  // keeps the date; the fraction of a second restarts at 0

 private:
  int64_t now() { return source_.localMicroseconds() + offset_; }

  TimeSource& source_;
  int64_t offset_ = 0;  // microseconds added to the source
};
