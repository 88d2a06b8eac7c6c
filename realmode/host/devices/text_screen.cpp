/*
 * Interprets characters one at a time as glyphs or cursor moves. Glyphs go through put, which
 * advances the cursor and relies on it being inside the screen; wrapping and line feeds share one
 * scrolling routine.
 */
#include "realmode/host/devices/text_screen.h"

#include <string.h>

#include "realmode/console_codes.h"

namespace {
constexpr int tabStop = 8;
}  // namespace

TextScreen::TextScreen() : cursor_{0, 0} { memset(cells_, blank, sizeof cells_); }

void TextScreen::setCursor(ScreenPos position) {
  // A position outside the screen is ignored and the cursor stays put.
  if (position.row < rows && position.column < columns) cursor_ = position;
}

void TextScreen::write(uint8_t character) {
  switch (character) {
    case console::carriageReturn:
      cursor_.column = 0;
      break;
    case console::lineFeed:
      lineFeed();
      break;
    case console::tab:
      // Writes at least one blank: from column 8 it goes on to 16, and from 79 it wraps to column
      // 0, which ends the loop.
      do put(blank);
      while (cursor_.column % tabStop != 0);
      break;
    case console::backspace:
      if (cursor_.column > 0) --cursor_.column;
      break;
    case console::bell:  // sounds on a PC, leaves the screen alone
      break;
    case console::nul:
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
