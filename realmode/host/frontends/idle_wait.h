// How a real-time front end lets time pass while the program only waits: it blocks on its
// input until the earliest instant at which anything the program can see may change (the
// machine's microsecondsUntilNextChange).
#pragma once

#include <stdint.h>

// Makes this thread's timed waits end on time. Linux lets a sleeping thread's timer fire up to
// 50 us late by default (its timer slack, to merge wake-ups), which would show the program the
// end of a sensor pulse and the next tick that much later. A front end asks once, as it opens.
void wakeOnTime();

// What ended a wait for input.
enum class Woken {
  time,    // the timeout passed
  input,   // fd is readable
  hangUp,  // fd has hung up or failed (a read then ends the input)
  signal,  // a signal arrived (on a terminal, a resize comes so)
};

// Blocks until fd is readable or has hung up, a signal arrives, or timeoutMicroseconds pass
// (never: no limit). fd -1 waits for the time or a signal alone. A resize's signal is let in
// during the wait even while it is held (below).
Woken awaitInput(int fd, int64_t timeoutMicroseconds);

// Holds a resize's signal (SIGWINCH) back outside the waits (true), or no longer (false). One
// taken while the program runs would only set a flag of the terminal library that no wait
// sees, and the wait after it would sleep past the resize; held, it ends that wait at once. A
// terminal front end holds it while it is open.
void holdResizeSignals(bool hold);
