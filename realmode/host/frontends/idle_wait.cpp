/*
 * Blocks the calling thread until input, a signal or a timeout, and reports which came. While
 * holdResizeSignals is on, SIGWINCH stays blocked except inside awaitInput, so a resize that
 * arrives between waits stays pending and ends the next wait at once.
 */
#include "realmode/host/frontends/idle_wait.h"

#include <poll.h>
#include <pthread.h>
#include <signal.h>
#include <sys/prctl.h>
#include <time.h>

#include "realmode/host/text/host_facts.h"

namespace {
constexpr unsigned long timerSlackNanoseconds = 1000;

// While resizes are held: the thread's signals during a wait, a resize's among those let in.
bool resizesHeld = false;
sigset_t duringWaits;
}  // namespace

// Linux may delay a thread's timed wake-ups by its timer slack to group them; this lowers the
// slack to one microsecond for the calling thread only.
void wakeOnTime() { prctl(PR_SET_TIMERSLACK, timerSlackNanoseconds); }

Woken awaitInput(int fd, int64_t timeoutMicroseconds) {
  pollfd waiting = {fd, POLLIN, 0};
  // For example, 1500000 microseconds become 1 second and 500000000 nanoseconds.
  timespec timeout = {
      static_cast<time_t>(timeoutMicroseconds / microsecondsPerSecond),
      static_cast<long>(timeoutMicroseconds % microsecondsPerSecond * nanosecondsPerMicrosecond)};
  int ready = ppoll(&waiting, 1, timeoutMicroseconds == never ? nullptr : &timeout,
                    resizesHeld ? &duringWaits : nullptr);
  if (ready < 0) return Woken::signal;
  if (ready == 0) return Woken::time;
  // A hang-up or error wins even when input is also ready.
  return (waiting.revents & (POLLHUP | POLLERR | POLLNVAL)) != 0 ? Woken::hangUp : Woken::input;
}

void holdResizeSignals(bool hold) {
  sigset_t resize;
  sigemptyset(&resize);
  sigaddset(&resize, SIGWINCH);
  // Saves the previous mask, which without SIGWINCH becomes the one ppoll installs for the length
  // of a wait.
  pthread_sigmask(hold ? SIG_BLOCK : SIG_UNBLOCK, &resize, &duringWaits);  // the mask before
  sigdelset(&duringWaits, SIGWINCH);
  resizesHeld = hold;
}
