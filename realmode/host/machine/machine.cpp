/*
 * Finds the nearest event in PC time before converting it, because the sampling cap is already
 * host time.
 */
#include "realmode/host/machine/machine.h"

#include <algorithm>

int64_t Machine::microsecondsUntilNextChange() {
  int64_t wait = clock.realMicrosecondsFor(
      std::min(clock.microsecondsUntilNextTick(), ports.microsecondsUntilChange()));
  if (ports.needsSampling()) wait = std::min(wait, samplingMicroseconds);
  return std::max<int64_t>(wait, 0);
}
