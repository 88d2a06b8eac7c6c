// The host's one monotonic clock, for everything that measures real time passing: the front
// ends' refreshes and input checks, the panel's sensor pulses, the trace's time stamps. It never
// jumps when the date or time of the host changes.
#pragma once

#include <stdint.h>

// Microseconds since an arbitrary moment before the program started.
int64_t monotonicMicroseconds();
