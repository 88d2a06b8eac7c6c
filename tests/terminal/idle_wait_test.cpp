// A resize that comes while the program runs, between two waits, is not slept past: held back
// until the next wait, it ends that wait at once.
#include "realmode/host/frontends/idle_wait.h"

#include <gtest/gtest.h>
#include <signal.h>

namespace {

void noticeResize(int) {}

TEST(IdleWait, AResizeBetweenWaitsEndsTheNextWait) {
  struct sigaction notice = {}, before = {};
  notice.sa_handler = noticeResize;  // as the terminal library's: a flag, no restart
  sigaction(SIGWINCH, &notice, &before);
  holdResizeSignals(true);
  raise(SIGWINCH);  // while no wait blocks
  EXPECT_EQ(awaitInput(-1, 2'000'000), Woken::signal);
  EXPECT_EQ(awaitInput(-1, 1'000), Woken::time);  // taken once
  holdResizeSignals(false);
  sigaction(SIGWINCH, &before, nullptr);
}

}  // namespace
