// The screen model and its snapshot under any console characters and cursor moves: the
// cursor never leaves the screen, a snapshot holds the screen's cells, and its text is 25
// lines of at most 80 glyphs with no control character but the line feeds.
#include <stddef.h>
#include <stdint.h>

#include <string>

#include "fuzz/fuzz_check.h"
#include "realmode/host/devices/screen_snapshot.h"
#include "realmode/host/devices/text_screen.h"

namespace {
constexpr uint8_t setCursorMarker = 0xFF;  // followed by a row and a column, any values

bool isContinuationByte(char byte) { return (static_cast<uint8_t>(byte) & 0xC0) == 0x80; }

void checkSnapshot(const TextScreen& screen) {
  ScreenSnapshot snapshot = snapshotOf(screen);
  check(snapshot.cursor.row == screen.cursor().row &&
            snapshot.cursor.column == screen.cursor().column,
        "the snapshot's cursor is the screen's");
  for (int row = 0; row < TextScreen::rows; ++row)
    check(snapshot.rowBytes(row) ==
              std::string(reinterpret_cast<const char*>(screen.row(row)), TextScreen::columns),
          "a snapshot row holds the screen's bytes");
  std::string text = snapshot.utf8();
  int lines = 0, glyphs = 0;
  for (char byte : text) {
    if (byte == '\n') {
      check(glyphs <= TextScreen::columns, "a line of the text has at most 80 glyphs");
      ++lines;
      glyphs = 0;
      continue;
    }
    check(static_cast<uint8_t>(byte) >= 0x20 && byte != 0x7F, "no control character in the text");
    if (!isContinuationByte(byte)) ++glyphs;
  }
  check(lines == TextScreen::rows && glyphs == 0, "the text is 25 whole lines");
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  TextScreen screen;
  for (size_t i = 0; i < size; ++i) {
    if (data[i] == setCursorMarker && i + 2 < size) {
      screen.setCursor(ScreenPos{data[i + 1], data[i + 2]});
      i += 2;
    } else {
      screen.write(data[i]);
    }
    check(screen.cursor().row < TextScreen::rows && screen.cursor().column < TextScreen::columns,
          "the cursor stays on the screen");
  }
  checkSnapshot(screen);
  return 0;
}
