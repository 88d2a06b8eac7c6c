/*
 * Turns board register values into words for a trace, and picks the trace's file format from its
 * path.
 */
#include "realmode/host/trace_format.h"

#include <stdio.h>
#include <string.h>
#include <strings.h>

#include "realmode/host/board_protocol.h"
#include "realmode/run_keys.h"

namespace {
constexpr uint8_t unusedDataBits = 0xF8;
constexpr const char* vcdEnding = ".vcd";

// Indexed by the two road bits.
const char* const roadsMeaning[] = {"no road open", "road NS open", "road LO open",
                                    "both roads open"};
}  // namespace

const TracedKey tracedKeys[tracedKeyCount] = {
    {runKeys::vehicleLO, false, "vehicle on road LO"},
    {runKeys::vehicleNS, false, "vehicle on road NS"},
    {runKeys::quit, true, "end of the run"},
};

std::string dataMeaning(uint8_t value) {
  // The order of roadsMeaning relies on lampNSOpen being 1 and lampLOOpen 2; other values would
  // pick the wrong text or index past its four entries.
  std::string meaning = roadsMeaning[value & (board::lampNSOpen | board::lampLOOpen)];
  meaning += (value & board::lampInfraction) ? "; infraction on" : "; infraction off";
  if (value & unusedDataBits) {
    char bits[8];
    // Only the unused bits are shown: 0x0B gives "0x08".
    snprintf(bits, sizeof bits, "0x%02X", value & unusedDataBits);
    meaning += std::string("; unused bits ") + bits;
  }
  return meaning;
}

std::string statusMeaning(uint8_t value) {
  uint8_t sensors = value >> board::sensorShift;
  switch (sensors) {
    case board::sensorsNone:
      return "no vehicle";
    case board::sensorsVehicleLO:
      return "vehicle on road LO";
    case board::sensorsVehicleNS:
      return "vehicle on road NS";
    default:
      return "other sensor value " + std::to_string(sensors) + " (no vehicle)";
  }
}

std::unique_ptr<TraceFormat> traceFormatFor(const std::string& path) {
  size_t endingSize = strlen(vcdEnding);
  // The size test keeps the subtraction below from wrapping. "RUN.VCD" gives VCD, since case is
  // ignored; a path of just ".vcd" gives CSV.
  bool vcd = path.size() > endingSize &&
             strcasecmp(path.c_str() + path.size() - endingSize, vcdEnding) == 0;
  return vcd ? vcdTraceFormat() : csvTraceFormat();
}
