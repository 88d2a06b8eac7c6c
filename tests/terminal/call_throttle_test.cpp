// A front end's timed work from onCall: due when its interval has passed, the clock read only
// every few calls; work done at a wait counts as done, so the calls after a wake-up skip it.
#include "realmode/host/frontends/call_throttle.h"

#include <gtest/gtest.h>

namespace {

constexpr int64_t hourMicroseconds = 3600LL * 1000000;

// The calls until the throttle first says the work is due, within a limit.
int callsUntilDue(CallThrottle& throttle, int limit) {
  int64_t now;
  for (int call = 1; call <= limit; ++call)
    if (throttle.due(now)) return call;
  return 0;
}

TEST(CallThrottle, FirstDueAtTheFirstClockReadThenNotWithinTheInterval) {
  CallThrottle throttle(hourMicroseconds);
  int first = callsUntilDue(throttle, 100);
  EXPECT_GT(first, 1) << "the clock is not read on every call";
  EXPECT_EQ(callsUntilDue(throttle, 1000), 0);
}

TEST(CallThrottle, WorkDoneAtAWaitIsNotRepeatedByTheNextCalls) {
  CallThrottle throttle(hourMicroseconds);
  throttle.restart(monotonicMicroseconds());
  EXPECT_EQ(callsUntilDue(throttle, 1000), 0);
}

}  // namespace
