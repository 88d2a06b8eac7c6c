// The Linux monotonic clock, read as a counter of nanoseconds.
#include <time.h>

#include "radoveriza/performance_counter.h"

namespace radoveriza {

namespace {
constexpr int64_t nanosecondsPerSecond = 1000000000;
}

int64_t counterFrequency() { return nanosecondsPerSecond; }

int64_t readCounter() {
  timespec now;
  clock_gettime(CLOCK_MONOTONIC, &now);
  return static_cast<int64_t>(now.tv_sec) * nanosecondsPerSecond + now.tv_nsec;
}

}  // namespace radoveriza
