// The traffic-light board's side of a PC parallel port, as the program and every host device
// and view see it: two registers from the base address, the lamps in the data register, and
// the four sensor lines in the upper bits of the status register. Freestanding, for the DOS
// build too.
#pragma once

#include <stdint.h>

namespace board {
constexpr uint16_t dataRegister = 0;  // offsets from the base address
constexpr uint16_t statusRegister = 1;
constexpr uint16_t registerCount = 2;

constexpr uint8_t lampNSOpen = 0x01;
constexpr uint8_t lampLOOpen = 0x02;
constexpr uint8_t lampInfraction = 0x04;

// The status register's sensor lines, each an input pin of the port's connector. BUSY reads
// inverted: a high pin reads 0.
constexpr uint8_t statusSelect = 0x10;    // pin 13, SELECT
constexpr uint8_t statusPaperEnd = 0x20;  // pin 12, PAPER END
constexpr uint8_t statusAck = 0x40;       // pin 10, ACK
constexpr uint8_t statusBusy = 0x80;      // pin 11, BUSY, inverted

// The sensor value is the status register shifted right by sensorShift: its four lines as
// bits 0 to 3.
constexpr int sensorShift = 4;
constexpr uint8_t sensorLines =
    (statusSelect | statusPaperEnd | statusAck | statusBusy) >> sensorShift;
constexpr uint8_t sensorsNone = 0;
constexpr uint8_t sensorsVehicleLO = statusSelect >> sensorShift;
constexpr uint8_t sensorsVehicleNS = (statusSelect | statusPaperEnd) >> sensorShift;
static_assert(sensorsVehicleLO == 1 && sensorsVehicleNS == 3, "the values the program reads");
}  // namespace board
