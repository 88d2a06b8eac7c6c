// Runs chosen for a precision instead of guessed: a pilot of runs estimates the spread of the
// paired difference, which sets how many runs the figures need for the half-width asked (of the
// 95% interval, in seconds or as a share of the baseline's mean wait). The figures then come
// from that many runs after the pilot's, not from the pilot: a pilot that happened to look
// precise would otherwise stop early and leave the interval too narrow where the waits are
// skewed (near capacity). At least fewestMeasuredRuns, for the same reason.
#pragma once

#include <vector>

#include "realmode/host/lab/run_statistics.h"

constexpr int pilotRuns = 10;
constexpr int fewestMeasuredRuns = 20;

struct PrecisionTarget {
  bool asked = false;
  bool relative = true;  // value is a share of the baseline's mean wait, else seconds
  double value = 0.05;
};

// The half-width of the difference the target asks, for a baseline of that mean wait.
double wantedHalfWidth(const PrecisionTarget& target, double baselineMean);

// From the pilot's differences (adaptive − baseline, run by run) and the baseline's mean: the
// runs to measure, from fewestMeasuredRuns up to mostRuns, a fifth more than the pilot's spread
// asks so that most reach the target.
int plannedRuns(const std::vector<double>& pilotDifferences, double baselineMean,
                const PrecisionTarget& target, int mostRuns);

// Whether the difference's interval is as narrow as the target asks.
bool precisionMet(const Estimate& difference, double baselineMean, const PrecisionTarget& target);
