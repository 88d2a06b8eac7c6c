#include "bootdump/hex_output.h"

#include "realmode/realmode.h"

namespace {
const uint8_t firstDigitLetter = 10;  // digit values from here on are written as 'A' to 'F'

void writeHexDigit(uint8_t digitValue) {
  writeChar(digitValue < firstDigitLetter ? '0' + digitValue : 'A' + digitValue - firstDigitLetter);
}
}  // namespace

void writeHexByte(uint8_t value) {
  writeHexDigit(value >> 4);
  writeHexDigit(value & 0x0F);
}

void writeHexWord(uint16_t value) {
  writeHexByte(value >> 8);
  writeHexByte(value & 0xFF);
}
