/*
 * Reads the stream once to its end and keeps the wanted rows in their order.
 */
#include "tests/support/trace_records.h"

#include <sstream>

std::vector<TraceRecord> traceRecords(std::istream& lines) {
  std::vector<TraceRecord> records;
  std::string line;
  while (std::getline(lines, line)) {
    std::istringstream fields(line);
    std::string at, reg, address, value;
    std::getline(fields, at, ',');
    std::getline(fields, reg, ',');
    std::getline(fields, address, ',');
    std::getline(fields, value, ',');
    // Filtered before the conversions, because std::stod and std::stoul throw on text that is no
    // number.
    if (reg != "data" && reg != "status") continue;
    records.push_back(
        TraceRecord{std::stod(at), reg, static_cast<unsigned>(std::stoul(value, nullptr, 16))});
  }
  return records;
}
