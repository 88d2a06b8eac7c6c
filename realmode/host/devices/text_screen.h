// The 80x25 text screen of display page 0 and its console rules: put and advance, wrap
// after column 79, CR, LF, scroll from row 24, TAB to the next multiple of 8 reckoned from
// the cursor column, BS one column back, 00h shown as a blank.
#pragma once

#include <stdint.h>

#include "realmode/realmode.h"

class TextScreen {
 public:
  static constexpr int rows = 25;
  static constexpr int columns = 80;
  static constexpr uint8_t blank = 0x20;

  TextScreen();  // all blank, cursor at row 0, column 0

  void write(uint8_t character);  // one character through the console rules
  void setCursor(ScreenPos position);
  ScreenPos cursor() const { return cursor_; }
  uint8_t cell(int row, int column) const { return cells_[row][column]; }
  const uint8_t* row(int row) const { return cells_[row]; }

 private:
  void put(uint8_t glyph);
  void lineFeed();

  uint8_t cells_[rows][columns];
  ScreenPos cursor_;
};
