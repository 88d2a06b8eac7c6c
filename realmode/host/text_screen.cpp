/*
 * Keeps a grid of characters and a cursor, updated one byte at a time. write separates control
 * codes from glyphs, put stores a glyph and advances, and lineFeed moves down or scrolls. All of
 * them keep the cursor inside the grid, so put can index cells_ unchecked.
 */
#include "realmode/host/text_screen.h"

#include <string.h>

namespace {
constexpr uint8_t nul = 0x00;
constexpr uint8_t bell = 0x07;
constexpr uint8_t backspace = 0x08;
constexpr uint8_t tab = 0x09;
constexpr uint8_t lineFeedCode = 0x0A;
constexpr uint8_t carriageReturn = 0x0D;
constexpr int tabStop = 8;
}  // namespace

TextScreen::TextScreen() : cursor_{0, 0} { memset(cells_, blank, sizeof cells_); }

void TextScreen::setCursor(ScreenPos position) {
  if (position.row < rows && position.column < columns) cursor_ = position;
}

void TextScreen::write(uint8_t character) {
  switch (character) {
    case carriageReturn:
      cursor_.column = 0;
      break;
    case lineFeedCode:
      lineFeed();
      break;
    case tab:
      // Writes at least one blank: column 3 goes to 8, column 8 to 16. A wrap to column 0 also
      // ends the loop.
      do put(blank);
      while (cursor_.column % tabStop != 0);
      break;
    case backspace:
      if (cursor_.column > 0) --cursor_.column;
      break;
    case bell:  // sounds on a PC, leaves the screen alone
      break;
    case nul:
      put(blank);
      break;
    default:
      put(character);
  }
}

void TextScreen::put(uint8_t glyph) {
  cells_[cursor_.row][cursor_.column] = glyph;
  if (++cursor_.column == columns) {
    cursor_.column = 0;
    lineFeed();
  }
}

void TextScreen::lineFeed() {
  if (cursor_.row + 1 < rows) {
    ++cursor_.row;
    return;
  }
  memmove(cells_[0], cells_[1], sizeof cells_ - sizeof cells_[0]);
  memset(cells_[rows - 1], blank, sizeof cells_[0]);
}
