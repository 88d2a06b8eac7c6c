// crossing on the scripted machine with keys and sensor values at instants taken from the
// input: whatever is typed and sensed, the lights only ever show one of the four patterns,
// each with exactly one road open.
#include <stddef.h>
#include <stdint.h>

#include <algorithm>
#include <string>

#include "fuzz/fuzz_check.h"
#include "realmode/board_protocol.h"
#include "realmode/host/testing/scripted_machine.h"

namespace {
// A millisecond a call still gives some 55 polls a tick, and keeps a run short.
constexpr int64_t microsecondsPerCall = 1000;
constexpr int64_t stepMicroseconds = milliseconds(100);  // the delay unit of an event
constexpr int64_t afterLastEvent = seconds(45);  // time for a phase to run out after the input
constexpr int64_t longestRun = seconds(240);     // several phases of every length
constexpr uint16_t portBases[] = {0x378, 0x278, 0x3BC, 0x2BC};  // LPT1 to LPT4

// Keys that the menus, the dialogue and a run give a meaning to; the high bytes of the input
// are sensor values instead.
const std::string meaningfulKeys = "1234567890asqQ/:\r\b\x1B\x03 ";

bool isLightPattern(uint8_t value) {
  const uint8_t roads = value & (board::lampNSOpen | board::lampLOOpen);
  const bool oneRoad = roads == board::lampNSOpen || roads == board::lampLOOpen;
  return oneRoad && (value & ~(board::lampNSOpen | board::lampLOOpen | board::lampInfraction)) == 0;
}
}  // namespace

// Each event is two bytes: the delay since the one before, in tenths of a second, and either
// a key (below 80h) or the sensor lines of one of the four ports (80h and above).
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  ScriptedMachine pc(SystemDate{2026, 12, 22}, SystemTime{10, 0, 0}, microsecondsPerCall);
  int64_t at = 0;
  for (size_t i = 0; i + 1 < size; i += 2) {
    at += data[i] * stepMicroseconds;
    uint8_t event = data[i + 1];
    if (event < 0x80)
      pc.typeAt(at, std::string(1, meaningfulKeys[event % meaningfulKeys.size()]));
    else
      pc.sensorsAt(at, event & 0x0F, portBases[(event >> 4) & 0x03]);
  }
  RunResult result = pc.run(std::min(at + afterLastEvent, longestRun));
  for (const PortWrite& write : result.portWrites)
    check(isLightPattern(write.value), "only 01h, 02h, 05h and 06h are written, one road open");
  return 0;
}
