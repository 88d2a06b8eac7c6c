// Simulated runs on all cores. The program keeps its state in static storage, as it must on
// DOS, so two runs cannot share a process: each run is done in a process of its own, at most
// `threads` at once, and comes back through a pipe as its summary's bytes. The processes are
// forked and waited on by the calling thread alone, so that no other thread holds a lock (the
// allocator's, the sanitizers') at a fork. The runs with the most vehicles start first; the
// results are in the order of the requests, whatever the number of processes.
#pragma once

#include <stdint.h>

#include <functional>
#include <string>
#include <vector>

#include "realmode/host/lab/simulated_run.h"
#include "realmode/host/lab/traffic_summary.h"

// Called from the calling thread after each run.
using RunsProgress = std::function<void(size_t done, size_t total)>;

// threads: the runs at once, at least 1. False with a one-line message in error when a run could
// not be made (its traffic could not open: SUMO missing, a bad network), or its process could not
// be made or ended without its summary.
bool simulateInParallel(const std::vector<RunRequest>& requests, int threads,
                        std::vector<TrafficSummary>& summaries, std::string& error,
                        const RunsProgress& progress = nullptr);

// The number of runs at once that keeps every core busy.
int allCores();
