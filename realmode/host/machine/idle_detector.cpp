/*
 * Gathers what a poll pass did in flags, which the tick read that closes the pass ranks and
 * clears; the last tick and port values carry over to later passes.
 */
#include "realmode/host/machine/idle_detector.h"

#include <algorithm>

void IdleDetector::portRead(uint16_t port, uint8_t value) {
  auto last = std::find_if(lastReads_.begin(), lastReads_.end(),
                           [port](const auto& read) { return read.first == port; });
  if (last == lastReads_.end()) {
    lastReads_.emplace_back(port, value);  // a port's first read is a change
    statusChanged_ = true;
    return;
  }
  // A line that changes and returns within one pass still counts, since the flag stays set.
  if (last->second == value) return;
  last->second = value;
  statusChanged_ = true;
}

PassChange IdleDetector::ticksRead(uint16_t ticks, bool keysPending) {
  PassChange change = PassChange::nothing;
  if (!ticksKnown_ || ticks != lastTicks_)
    change = PassChange::tick;
  else if (keySeen_ || keysPending)
    change = PassChange::key;
  else if (statusChanged_)
    change = PassChange::statusLines;
  else if (active_)
    change = PassChange::activity;
  // All flags are cleared, even those outranked by the reported change.
  ticksKnown_ = true;
  lastTicks_ = ticks;
  keySeen_ = statusChanged_ = active_ = false;
  return change;
}
