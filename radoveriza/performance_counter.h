// The high-resolution counter that waitOneSecond spins on. One backend per platform, chosen at
// link time: the Windows performance counter, or the Linux monotonic clock.
#pragma once

#include <stdint.h>

namespace radoveriza {

// Counts per second; fixed while the system runs.
int64_t counterFrequency();

// The current count; never decreases and advances at counterFrequency().
int64_t readCounter();

}  // namespace radoveriza
