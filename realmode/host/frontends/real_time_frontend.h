// What the two real-time front ends (the terminal and the web page) share: the machine and the
// panel's feed they are attached to, their service (input read, what changed shown) at most
// every 10 ms from onCall, and the wait for a key: the feed told that a run has ended, what
// changed shown, then, while no key is queued, a wait for input no longer than the board's own
// next change (the end of a sensor pulse), so that the panel still shows it.
#pragma once

#include <stdint.h>

#include "realmode/host/devices/monotonic_clock.h"
#include "realmode/host/frontends/call_throttle.h"
#include "realmode/host/machine/machine.h"
#include "realmode/host/machine/panel_feed.h"
#include "realmode/host/machine/program_exit.h"
#include "realmode/host/text/host_facts.h"

class RealTimeFrontend : public Frontend {
 public:
  static constexpr int64_t refreshMicroseconds = 10000;

  void onCall() override {
    int64_t now;
    if (refresh_.due(now)) service();
  }

  void awaitKey() override {
    if (feed_) feed_->sawKeyWait();
    service();
    if (!machine_->keys.empty()) return;
    waitForKey(feed_ ? feed_->untilChange() : never);
    refresh_.restart(monotonicMicroseconds());
  }

  [[noreturn]] void exitProgram(uint8_t exitCode) override { throw ProgramExit{exitCode}; }

 protected:
  // panel: nullptr for none (no panel, no vehicles from the front end's keys).
  void attachTo(Machine& machine, PanelFeed* panel) {
    machine_ = &machine;
    feed_ = panel;
  }
  // Reads input and shows what changed.
  virtual void service() = 0;
  // Waits for input no longer than timeoutMicroseconds (never: no limit) and takes what came.
  virtual void waitForKey(int64_t timeoutMicroseconds) = 0;

  Machine* machine_ = nullptr;
  PanelFeed* feed_ = nullptr;
  CallThrottle refresh_{refreshMicroseconds};
};
