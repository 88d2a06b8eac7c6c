/*
 * Narrows a CSV trace to its data-register writes, as pairs of instant and value in the order
 * traceRecords yields them.
 */
#include "tests/sumo/trace_writes.h"

#include <fstream>

#include "tests/support/trace_records.h"

std::vector<std::pair<double, unsigned>> dataWritesOf(const std::string& tracePath) {
  std::ifstream trace(tracePath);
  std::vector<std::pair<double, unsigned>> writes;
  for (const TraceRecord& r : traceRecords(trace))
    if (r.reg == "data") writes.emplace_back(r.at, r.value);
  return writes;
}
