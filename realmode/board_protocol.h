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

constexpr int sensorShift = 4;  // the sensor value is the status register shifted right by this
constexpr uint8_t sensorsNone = 0;
constexpr uint8_t sensorsVehicleLO = 1;
constexpr uint8_t sensorsVehicleNS = 3;
}  // namespace board
