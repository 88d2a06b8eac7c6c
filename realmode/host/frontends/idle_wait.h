// How a real-time front end lets time pass while the program only waits: it blocks on its
// input until the earliest instant at which anything the program can see may change.
#pragma once

#include <stdint.h>

#include "realmode/host/machine/machine.h"

// The sampling interval of a device that cannot tell when it changes (a real parallel port):
// short enough that no vehicle's pulse on a sensor is missed.
constexpr int64_t samplingMicroseconds = 1000;
constexpr int64_t noBoardChange = -1;

// Microseconds of the host from now to the earliest possible change: the machine's next tick
// or the next change a device on the bus has scheduled (both in the PC's time, which --speed
// makes faster than the host's), the next scheduled change of a board the front end drives
// (noBoardChange for none), or the sampling interval when a device on the bus needs it.
int64_t idleTimeoutMicroseconds(Machine& machine, int64_t untilBoardChange);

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
// (negative: no limit). fd -1 waits for the time or a signal alone.
Woken awaitInput(int fd, int64_t timeoutMicroseconds);
