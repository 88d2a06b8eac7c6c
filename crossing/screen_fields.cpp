#include "crossing/screen_fields.h"

namespace {
const char fieldBlanks[] = "   $";
const uint8_t maxDigits = 5;  // 65535
}  // namespace

void showField(ScreenPos pos, uint8_t value) {
  setCursor(pos);
  writeText(fieldBlanks);
  setCursor(pos);
  writeDecimal(value);
}

void writeDecimal(uint16_t value) {
  uint8_t digits[maxDigits];
  uint8_t count = 0;
  do {
    digits[count++] = static_cast<uint8_t>('0' + value % 10);
    value /= 10;
  } while (value != 0);
  while (count != 0) writeChar(digits[--count]);
}
