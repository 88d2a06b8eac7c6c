// crossing's runs off real time: one simulated run with its summary (and its time series), N
// runs with intervals, a sweep of a grid of rates or a share of it on all cores, and the merge
// of a sweep's shares. Each returns the exit status.
#pragma once

#include <stdint.h>

#include "realmode/host/apps/crossing_options.h"

int simulateRuns(const CrossingOptions& options, uint64_t seed);
int mergeShares(const CrossingOptions& options);
