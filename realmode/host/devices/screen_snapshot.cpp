/*
 * Copies a text screen's cells and cursor into a plain value, which later changes to the screen do
 * not touch, and renders its rows as raw bytes or UTF-8.
 */
#include "realmode/host/devices/screen_snapshot.h"

#include <string.h>

#include "realmode/host/text/cp437.h"

std::string ScreenSnapshot::rowBytes(int row) const {
  return std::string(reinterpret_cast<const char*>(cells[row]), TextScreen::columns);
}

std::string ScreenSnapshot::rowUtf8(int row) const {
  // Trimming stops at the last cell that is not blank, so a row of blanks gives an empty string.
  int end = TextScreen::columns;
  while (end > 0 && cells[row][end - 1] == TextScreen::blank) --end;
  std::string text;
  for (int column = 0; column < end; ++column) appendUtf8(text, cells[row][column]);
  return text;
}

std::string ScreenSnapshot::utf8() const {
  std::string text;
  for (int row = 0; row < TextScreen::rows; ++row) text += rowUtf8(row) + '\n';
  return text;
}

ScreenSnapshot snapshotOf(const TextScreen& screen) {
  ScreenSnapshot snapshot;
  for (int row = 0; row < TextScreen::rows; ++row)
    memcpy(snapshot.cells[row], screen.row(row), TextScreen::columns);
  snapshot.cursor = screen.cursor();
  return snapshot;
}
