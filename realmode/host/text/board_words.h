// The board's readings and addresses in the words that the trace, the panel and the options use.
#pragma once

#include <stdint.h>

#include <string>

// What a sensor value (the status register shifted down) means to the controller: a vehicle on
// road LO (1), on road NS (3), or no vehicle (every other value).
std::string sensorMeaning(uint8_t sensorValue);
// A register's value as two upper-case hexadecimal digits.
std::string hexByte(uint8_t value);
// A port address as the PC's manuals and the options write it: "378h".
std::string hexAddress(uint16_t address);
