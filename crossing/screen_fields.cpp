#include "crossing/screen_fields.h"

namespace {
const char fieldBlanks[] = "   $";
}  // namespace

void showField(ScreenPos pos, uint8_t value) {
  setCursor(pos);
  writeText(fieldBlanks);
  setCursor(pos);
  writeDecimal(value);
}

// The leading digits first, by recursion: five calls deep at most (65535).
void writeDecimal(uint16_t value) {
  if (value >= 10) writeDecimal(value / 10);
  writeChar(static_cast<uint8_t>('0' + value % 10));
}
