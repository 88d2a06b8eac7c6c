// Time on a machine that runs as fast as the processor goes, with no real time in it: every
// platform call moves it on by a fixed step, and a wait may jump it forward. Instants are
// microseconds since the machine started; its local time starts where it is told.
#pragma once

#include <stdint.h>

#include <algorithm>

#include "realmode/host/pc_clock.h"

class VirtualClock : public TimeSource {
 public:
  VirtualClock(int64_t startLocalMicroseconds, int64_t microsecondsPerCall)
      : startLocal_(startLocalMicroseconds), step_(microsecondsPerCall) {}

  int64_t now() const { return now_; }
  void step() { now_ += step_; }
  void jumpTo(int64_t at) { now_ = std::max(now_, at); }
  int64_t localMicroseconds() override { return startLocal_ + now_; }

 private:
  int64_t startLocal_;
  int64_t step_;
  int64_t now_ = 0;
};
