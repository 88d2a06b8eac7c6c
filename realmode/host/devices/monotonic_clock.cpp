/*
 * Joins the seconds and nanoseconds of CLOCK_MONOTONIC into one 64-bit microsecond count, dropping
 * any fraction.
 */
#include "realmode/host/devices/monotonic_clock.h"

#include <time.h>

#include "realmode/host/text/host_facts.h"

int64_t monotonicMicroseconds() {
  timespec now;
  clock_gettime(CLOCK_MONOTONIC, &now);
  return static_cast<int64_t>(now.tv_sec) * microsecondsPerSecond +
         now.tv_nsec / nanosecondsPerMicrosecond;
}
