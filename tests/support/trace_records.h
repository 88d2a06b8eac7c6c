// The register rows of a CSV trace (--trace FILE.csv): each data or status record with its
// time and value. Notes, the header, the run's keys and its end are passed over.
#pragma once

#include <istream>
#include <string>
#include <vector>

struct TraceRecord {
  double at;        // the PC's seconds since start
  std::string reg;  // "data" or "status"
  unsigned value;   // the register's byte
};

// The records from the lines still to be read.
std::vector<TraceRecord> traceRecords(std::istream& lines);
