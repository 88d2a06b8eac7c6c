/*
 * Turns a sensor value into words by table lookup, and byte and port values into hexadecimal text
 * through small local buffers. The sensor words come back in English, as N_ only marks them.
 */
#include "realmode/host/text/board_words.h"

#include <stdio.h>

#include "realmode/board_protocol.h"
#include "realmode/host/text/translate.h"

namespace {
struct SensorWords {
  uint8_t value;
  const char* words;
};

const SensorWords vehicleWords[] = {
    {board::sensorsVehicleLO, N_("vehicle on road LO")},
    {board::sensorsVehicleNS, N_("vehicle on road NS")},
};
const char noVehicleWords[] = N_("no vehicle");
}  // namespace

std::string sensorMeaning(uint8_t sensorValue) {
  for (const SensorWords& row : vehicleWords)
    if (row.value == sensorValue) return row.words;
  return noVehicleWords;
}

std::string hexByte(uint8_t value) {
  char text[4];
  snprintf(text, sizeof text, "%02X", value);
  return text;
}

std::string hexAddress(uint16_t address) {
  // Four digits, the h and the terminator need six bytes at most.
  char text[8];
  snprintf(text, sizeof text, "%Xh", address);
  return text;
}
