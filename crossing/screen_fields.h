// Numbers on the screen: decimal, no leading zeros.
#pragma once

#include <stdint.h>

#include "realmode/realmode.h"

// Clears three cells at pos and writes value there.
void showField(ScreenPos pos, uint8_t value);
// Writes value at the cursor.
void writeDecimal(uint16_t value);
