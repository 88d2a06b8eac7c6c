// How a front end's onCall does its timed work (a refresh, an input check) without reading the
// clock on every call: an operation costs tens of nanoseconds, so the clock is read every few
// calls only, and the work still comes within a few microseconds of being due.
#pragma once

#include <stdint.h>

#include "realmode/host/devices/monotonic_clock.h"

class CallThrottle {
 public:
  explicit CallThrottle(int64_t intervalMicroseconds) : interval_(intervalMicroseconds) {}

  // True when the work is due, with now set to the monotonic clock; the next time is due one
  // interval later.
  bool due(int64_t& now) {
    if (--callsUntilClockRead_ > 0) return false;
    callsUntilClockRead_ = callsPerClockRead;
    now = monotonicMicroseconds();
    if (now < next_) return false;
    next_ = now + interval_;
    return true;
  }

  // The work was just done elsewhere (before and after a wait): the next is due one interval
  // from now, so the first calls after a wake-up do not repeat it.
  void restart(int64_t now) { next_ = now + interval_; }

 private:
  static constexpr int callsPerClockRead = 16;

  int64_t interval_;
  int callsUntilClockRead_ = callsPerClockRead;
  int64_t next_ = 0;
};
