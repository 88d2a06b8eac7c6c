// Runs of cells to a precision: each cell's pilot (runs 0 to 9 of the seed), then, where the
// adaptive policy and the best fixed plan are within capacity, as many runs as the pilot asks
// after it (runs 10 on), whose figures stand for the cell. Over capacity the difference grows
// with the run and no precision means anything: the pilot's runs stand. Each batch of runs goes
// to the runner given, all cells at once; the result does not depend on how it runs them.
#pragma once

#include <stdint.h>

#include <functional>
#include <string>
#include <vector>

#include "realmode/host/lab/run_precision.h"
#include "realmode/host/lab/simulated_run.h"
#include "realmode/host/lab/traffic_summary.h"

// Runs the requests into summaries in their order; false with error set when it cannot.
using RunBatch = std::function<bool(const std::vector<RunRequest>& requests,
                                    std::vector<TrafficSummary>& summaries, std::string& error)>;

struct PreciseCell {
  std::vector<RunRequest> requests;  // the runs that stand for the cell, in seed order
  std::vector<TrafficSummary> summaries;
  bool measured = false;  // runs after the pilot's; false: the pilot's, over capacity
};

// cells: each cell's request (its seed aside); mostRuns: the most runs a cell measures.
bool runToPrecision(const std::vector<RunRequest>& cells, uint64_t seed,
                    const PrecisionTarget& target, int mostRuns, const RunBatch& run,
                    std::vector<PreciseCell>& result, std::string& error);

// The difference of a cell's runs from the best fixed plan is as precise as the target asks.
bool cellPrecisionMet(const Comparison& comparison, const PrecisionTarget& target);
