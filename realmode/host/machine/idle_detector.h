// Tells when the program only waits. A waiting program polls in passes that end with a tick
// read: it looks for a key, reads its sensor lines, reads the tick count, and goes round again.
// A pass in which nothing changed (the tick count is the one read before, no key was there,
// every port read gave the value it gave last time, and nothing else was done) shows that the
// program waits for something outside it; the machine may then let time pass until the next
// instant at which anything the program can see may change, instead of running more passes.
#pragma once

#include <stdint.h>

#include <utility>
#include <vector>

// What a pass changed, the first that applies in this order.
enum class PassChange {
  tick,         // the tick count differs from the last one read
  key,          // a key was taken, looked at or is pending
  statusLines,  // a port read gave another value than the last read of that port
  activity,     // the program did something else: wrote, moved the cursor, read the date...
  nothing,      // the program waits
};

class IdleDetector {
 public:
  void keyPolled(bool keyThere) { keySeen_ = keySeen_ || keyThere; }
  void portRead(uint16_t port, uint8_t value);
  void activity() { active_ = true; }
  // The tick read that ends a pass: what the pass changed. The next pass begins.
  PassChange ticksRead(uint16_t ticks, bool keysPending);

 private:
  bool ticksKnown_ = false;
  uint16_t lastTicks_ = 0;
  bool keySeen_ = false;
  bool statusChanged_ = false;
  bool active_ = false;
  std::vector<std::pair<uint16_t, uint8_t>> lastReads_;  // by port, the value read last
};
