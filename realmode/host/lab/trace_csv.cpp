// The trace as CSV, after the notes on the run: the record's own columns (time, register, address,
// value, meaning), then the board after it (each lamp 0 or 1, the sensor value), so that every line
// tells the whole state and a plot needs no memory of earlier lines.
#include <stdio.h>

#include "realmode/board_protocol.h"
#include "realmode/host/lab/trace_format.h"
#include "realmode/host/text/host_facts.h"

namespace {
const char* const header =
    "time_s,register,address,value,meaning,ns_open,lo_open,infraction,sensors\n";

std::string keyMeaning(uint8_t key) {
  for (const TracedKey& traced : tracedKeys)
    if (traced.code == key) return std::string("key ") + char(key) + ": " + traced.meaning;
  return "key";
}

std::string endMeaning(uint8_t) { return "program ended"; }

// By TraceRecord::Kind: the register column, which columns a record fills, and its meaning.
struct KindColumns {
  const char* name;
  bool hasAddress;
  bool hasValue;
  std::string (*meaning)(uint8_t value);
};
const KindColumns kindColumns[] = {
    {"data", true, true, dataMeaning},
    {"status", true, true, statusMeaning},
    {"key", false, true, keyMeaning},
    {"end", false, false, endMeaning},
};

int bit(uint8_t value, uint8_t mask) { return (value & mask) != 0 ? 1 : 0; }

class CsvTraceFormat : public TraceFormat {
 public:
  // Each note a line that starts with "# ", for a CSV reader to skip as a comment.
  std::string header(const std::vector<std::string>& notes) override {
    std::string text;
    for (const std::string& note : notes) text += "# " + note + "\n";
    return text + ::header;
  }

  std::string text(const TraceRecord& record, const TraceState& after) override {
    const KindColumns& columns = kindColumns[record.kind];
    char address[8] = "";
    char value[8] = "";
    if (columns.hasAddress) snprintf(address, sizeof address, "0x%03X", record.address);
    if (columns.hasValue) snprintf(value, sizeof value, "0x%02X", record.value);
    char line[160];
    snprintf(line, sizeof line, "%lld.%06lld,%s,%s,%s,%s,%d,%d,%d,%d\n",
             static_cast<long long>(record.microseconds / microsecondsPerSecond),
             static_cast<long long>(record.microseconds % microsecondsPerSecond), columns.name,
             address, value, columns.meaning(record.value).c_str(),
             bit(after.data, board::lampNSOpen), bit(after.data, board::lampLOOpen),
             bit(after.data, board::lampInfraction), after.sensors);
    return line;
  }
};
}  // namespace

std::unique_ptr<TraceFormat> csvTraceFormat() { return std::make_unique<CsvTraceFormat>(); }
