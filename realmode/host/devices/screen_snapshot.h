// A copy of the 80x25 screen and its cursor at one moment, readable as code page 437 bytes or
// as UTF-8 text: for tests, golden screens and the final screen off a terminal.
#pragma once

#include <stdint.h>

#include <string>

#include "realmode/host/devices/text_screen.h"

struct ScreenSnapshot {
  uint8_t cells[TextScreen::rows][TextScreen::columns];
  ScreenPos cursor;

  std::string rowBytes(int row) const;  // the 80 code page 437 bytes of one row
  std::string rowUtf8(int row) const;   // one row as UTF-8, trailing blanks left out
  std::string utf8() const;             // 25 rows, each ended by a line feed
};

ScreenSnapshot snapshotOf(const TextScreen& screen);
