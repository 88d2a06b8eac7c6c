// Code page 437, the IBM PC character set, shown with Unicode: every code is one cell wide.
#pragma once

#include <stdint.h>

#include <string>

extern const uint16_t cp437ToUnicode[256];
void appendUtf8(std::string& out, uint8_t code);  // the glyph of code, in UTF-8
