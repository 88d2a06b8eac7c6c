// Virtual time: a time source that moves only when it is moved. Every platform call moves it on
// by a fixed step, and a wait can jump it to the next instant at which something happens, so a
// 30-second phase runs in milliseconds with the program seeing the same values at the same
// instants. Instants are microseconds since the clock started.
#pragma once

#include <stdint.h>

#include "realmode/host/devices/pc_clock.h"

class VirtualClock : public TimeSource {
 public:
  // Starts at date and time; every call takes microsecondsPerCall.
  VirtualClock(SystemDate date, SystemTime time, int64_t microsecondsPerCall)
      : start_(localMicrosecondsOf(date, time)), step_(microsecondsPerCall) {}

  int64_t localMicroseconds() override { return start_ + elapsed_; }

  int64_t elapsed() const { return elapsed_; }
  void passCall() { elapsed_ += step_; }
  // Jumps to instant at, unless the clock is already there or later.
  void advanceTo(int64_t at) {
    if (at > elapsed_) elapsed_ = at;
  }

 private:
  int64_t start_;
  int64_t step_;
  int64_t elapsed_ = 0;
};
