// Numbers as upper-case hexadecimal digits with leading zeros, written at the cursor.
#pragma once

#include <stdint.h>

void writeHexByte(uint8_t value);   // two digits, high four bits first
void writeHexWord(uint16_t value);  // four digits, high byte first
