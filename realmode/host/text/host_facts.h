// What every room of the host counts in and ends with: the units of its times (every clock of
// the virtual PC counts microseconds) and the exit statuses that the host executables add to
// the program's own.
#pragma once

#include <signal.h>
#include <stdint.h>

#include <limits>

constexpr int64_t nanosecondsPerMicrosecond = 1000;
constexpr int64_t microsecondsPerMillisecond = 1000;
constexpr int64_t microsecondsPerSecond = 1000000;
constexpr int64_t secondsPerMinute = 60;
constexpr int64_t secondsPerHour = 3600;
constexpr int64_t microsecondsPerDay = 24 * secondsPerHour * microsecondsPerSecond;

// An instant that never comes, and so a wait without end: no scheduled change of a device, no
// more vehicles, no time limit. Every room says "none" of a time with it.
constexpr int64_t never = std::numeric_limits<int64_t>::max();

// Microseconds in seconds, with their fraction: for figures and files that give seconds.
constexpr double secondsOf(int64_t microseconds) {
  return static_cast<double>(microseconds) / microsecondsPerSecond;
}

constexpr int inputEndedExitStatus = 1;               // off a terminal, the keys ran out first
constexpr int terminalGoneExitStatus = 128 + SIGHUP;  // the terminal closed: as its hang-up
constexpr int badUsageExitStatus = 2;                 // options that cannot be used
constexpr int outputFailedExitStatus = 3;             // standard output could not be written
constexpr int interruptedExitStatus = 130;            // Ctrl-C, as a shell reports SIGINT
