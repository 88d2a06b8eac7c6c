#include "realmode/host/frontends/idle_wait.h"

#include <poll.h>
#include <sys/prctl.h>
#include <time.h>

#include "realmode/host/text/host_facts.h"

namespace {
constexpr unsigned long timerSlackNanoseconds = 1000;
}  // namespace

void wakeOnTime() { prctl(PR_SET_TIMERSLACK, timerSlackNanoseconds); }

Woken awaitInput(int fd, int64_t timeoutMicroseconds) {
  pollfd waiting = {fd, POLLIN, 0};
  timespec timeout = {
      static_cast<time_t>(timeoutMicroseconds / microsecondsPerSecond),
      static_cast<long>(timeoutMicroseconds % microsecondsPerSecond * nanosecondsPerMicrosecond)};
  int ready = ppoll(&waiting, 1, timeoutMicroseconds == never ? nullptr : &timeout, nullptr);
  if (ready < 0) return Woken::signal;
  if (ready == 0) return Woken::time;
  return (waiting.revents & (POLLHUP | POLLERR | POLLNVAL)) != 0 ? Woken::hangUp : Woken::input;
}
