// The file formats of a port trace: what one record of the trace looks like in a CSV file and
// in a Value Change Dump. A format turns records into text; the trace writes it.
#pragma once

#include <stdint.h>

#include <memory>
#include <string>
#include <vector>

// One thing the trace saw: a data-register write, a change of the sensor lines, a key that a
// run acted on, or the end of the program.
struct TraceRecord {
  enum Kind { data, status, key, end } kind;
  int64_t microseconds;  // since the trace began
  uint16_t address;      // the register's port address (data, status)
  uint8_t value;         // the byte written or read, or the key's code
};

// The board as the trace knows it after a record: the data register as last written (0 before
// the first write) and the sensor value as last read (0 before the first read).
struct TraceState {
  uint8_t data = 0;
  uint8_t sensors = 0;
};

class TraceFormat {
 public:
  virtual ~TraceFormat() = default;
  // The file's beginning, with notes on the run (its speed, traffic, seed) as comments.
  virtual std::string header(const std::vector<std::string>& notes) = 0;
  // The text of one record, given the board's state after it.
  virtual std::string text(const TraceRecord& record, const TraceState& after) = 0;
};

// The keys of a run that the trace records, with what each does. A run takes "a" and "s"
// when it acts on them, but ends on a "q" that it may only look at.
struct TracedKey {
  uint8_t code;
  bool recordedWhenLookedAt;
  const char* meaning;
};
constexpr int tracedKeyCount = 3;
extern const TracedKey tracedKeys[tracedKeyCount];

// What a data byte or a status byte means on the board, in words without a comma.
std::string dataMeaning(uint8_t value);
std::string statusMeaning(uint8_t value);

std::unique_ptr<TraceFormat> csvTraceFormat();
std::unique_ptr<TraceFormat> vcdTraceFormat();
// The format that a file's name asks for: a name ending in ".vcd" a Value Change Dump, any
// other name CSV.
std::unique_ptr<TraceFormat> traceFormatFor(const std::string& path);
