/*
 * Puts register bytes into words and picks a trace's output format from its file name.
 */
#include "realmode/host/lab/trace_format.h"

#include <string.h>
#include <strings.h>

#include "realmode/board_protocol.h"
#include "realmode/host/text/board_words.h"
#include "realmode/run_keys.h"

namespace {
constexpr uint8_t unusedDataBits = 0xF8;
constexpr const char* vcdEnding = ".vcd";

// Indexed by the two road bits.
const char* const roadsMeaning[] = {"no road open", "road NS open", "road LO open",
                                    "both roads open"};
}  // namespace

// A key's place in this table also fixes its identifier in the Value Change Dump.
const TracedKey tracedKeys[tracedKeyCount] = {
    {runKeys::vehicleLO, false, "vehicle on road LO"},
    {runKeys::vehicleNS, false, "vehicle on road NS"},
    {runKeys::quit, true, "end of the run"},
};

std::string dataMeaning(uint8_t value) {
  // The two lamp masks must be bits 0 and 1, NS the lower, for the sum to index the table: 0x02
  // gives "road LO open".
  std::string meaning = roadsMeaning[value & (board::lampNSOpen | board::lampLOOpen)];
  meaning += (value & board::lampInfraction) ? "; infraction on" : "; infraction off";
  // 0x09 opens road NS and leaves 0x08 to be reported here.
  if (value & unusedDataBits) meaning += "; unused bits 0x" + hexByte(value & unusedDataBits);
  return meaning;
}

std::string statusMeaning(uint8_t value) {
  uint8_t sensors = value >> board::sensorShift;
  switch (sensors) {
    case board::sensorsNone:
    case board::sensorsVehicleLO:
    case board::sensorsVehicleNS:
      return sensorMeaning(sensors);
    default:  // a value that the board never gives
      return "other sensor value " + std::to_string(sensors) + " (" + sensorMeaning(sensors) + ")";
  }
}

std::unique_ptr<TraceFormat> traceFormatFor(const std::string& path) {
  size_t endingSize = strlen(vcdEnding);
  // The strict comparison keeps the pointer below inside the string and makes a bare ".vcd" a CSV;
  // case is ignored, so "RUN.VCD" is a dump.
  bool vcd = path.size() > endingSize &&
             strcasecmp(path.c_str() + path.size() - endingSize, vcdEnding) == 0;
  return vcd ? vcdTraceFormat() : csvTraceFormat();
}
