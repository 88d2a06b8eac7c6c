// The console rules of the 80x25 screen.
#include "realmode/host/devices/text_screen.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Feeds characters to a fresh screen and checks the cells and the cursor they leave behind:
// wrapping, scrolling, tabs and control codes. writeAll passes a string byte by byte through
// TextScreen::write, and rowText copies a whole row back so that it compares as a string. The
// cursor carries over from write to write, so tests set it first where the starting place matters.
void writeAll(TextScreen& screen, const std::string& text) {
  for (char c : text) screen.write(static_cast<uint8_t>(c));
}

std::string rowText(const TextScreen& screen, int row) {
  // The length is given because a row is read as 80 plain cells, not as text ended by a NUL.
  return std::string(reinterpret_cast<const char*>(screen.row(row)), TextScreen::columns);
}

TEST(TextScreen, StartsBlankWithCursorAtTopLeft) {
  TextScreen screen;
  EXPECT_EQ(screen.cursor().row, 0);
  EXPECT_EQ(screen.cursor().column, 0);
  for (int row = 0; row < TextScreen::rows; ++row)
    EXPECT_EQ(rowText(screen, row), std::string(80, ' '));
}

TEST(TextScreen, CharacterInColumn79WrapsAtOnce) {
  TextScreen screen;
  screen.setCursor({3, 79});
  screen.write('X');
  EXPECT_EQ(screen.cell(3, 79), 'X');
  EXPECT_EQ(screen.cursor().row, 4);
  EXPECT_EQ(screen.cursor().column, 0);
}

TEST(TextScreen, CarriageReturnAndLineFeedMoveSeparately) {
  TextScreen screen;
  writeAll(screen, "abc\n");
  EXPECT_EQ(screen.cursor().row, 1);
  EXPECT_EQ(screen.cursor().column, 3);
  writeAll(screen, "\r");
  EXPECT_EQ(screen.cursor().column, 0);
  EXPECT_EQ(screen.cursor().row, 1);
}

struct ScrollCase {
  const char* what;
  ScreenPos from;
  std::string text;
};

// Row 1 must move up to row 0 and row 24 must come out blank, while the cursor stays on row 24.
TEST(TextScreen, MovingDownFromRow24Scrolls) {
  const ScrollCase cases[] = {
      {"line feed on row 24", {24, 5}, "\n"},
      {"character in column 79 of row 24", {24, 79}, "Z"},
  };
  for (const ScrollCase& c : cases) {
    TextScreen screen;
    screen.setCursor({0, 0});
    writeAll(screen, "top");
    screen.setCursor({1, 0});
    writeAll(screen, "second");
    screen.setCursor(c.from);
    writeAll(screen, c.text);
    EXPECT_EQ(rowText(screen, 0).substr(0, 6), "second") << c.what;
    EXPECT_EQ(rowText(screen, 24), std::string(80, ' ')) << c.what;
    EXPECT_EQ(screen.cursor().row, 24) << c.what;
  }
  // The character is stored before the wrap scrolls the screen, so a Z written on row 24 ends up
  // on row 23.
  TextScreen screen;
  screen.setCursor({24, 79});
  screen.write('Z');
  EXPECT_EQ(screen.cell(23, 79), 'Z');
  EXPECT_EQ(screen.cursor().column, 0);
}

TEST(TextScreen, TabFillsToNextMultipleOfEightFromCursorColumn) {
  struct Case {
    uint8_t column;
    int blanks;
  } const cases[] = {{26, 6}, {24, 8}, {0, 8}, {31, 1}, {79, 1}};
  for (const Case& c : cases) {
    TextScreen screen;
    // Rows 0 and 1 are filled with # so that the blanks counted below can come only from the tab.
    for (int column = 0; column < 80; ++column) screen.write('#');  // row 0 full, cursor on row 1
    screen.setCursor({1, 0});
    for (int column = 0; column < 80; ++column) screen.write('#');
    screen.setCursor({0, c.column});
    screen.write('\t');
    int blanks = 0;
    // From column 26 the next multiple of eight is 32: six blanks, and the count stops at the # in
    // column 32.
    for (int column = c.column; column < 80 && screen.cell(0, column) == ' '; ++column) ++blanks;
    EXPECT_EQ(blanks, c.blanks) << "tab at column " << int(c.column);
    // From column 79 one blank reaches column 80, which wraps to column 0.
    int end = (c.column + c.blanks) % 80;
    EXPECT_EQ(screen.cursor().column, end) << "tab at column " << int(c.column);
  }
}

TEST(TextScreen, NulShowsAsOneBlankAndOtherCodesAsGlyphs) {
  TextScreen screen;
  const uint8_t codes[] = {'A', 0x00, 0xB3, 0xDB, 0xDC, 0x7F, 0xFF};
  for (uint8_t code : codes) screen.write(code);
  const uint8_t shown[] = {'A', ' ', 0xB3, 0xDB, 0xDC, 0x7F, 0xFF};
  for (int i = 0; i < 7; ++i) EXPECT_EQ(screen.cell(0, i), shown[i]) << "code index " << i;
  EXPECT_EQ(screen.cursor().column, 7);
}

TEST(TextScreen, BackspaceMovesBackWithoutErasing) {
  TextScreen screen;
  writeAll(screen, "ab\b");
  EXPECT_EQ(screen.cursor().column, 1);
  EXPECT_EQ(screen.cell(0, 1), 'b');
  // In column 0 there is no column to go back to, so the cursor's column must stay 0.
  screen.setCursor({2, 0});
  screen.write('\b');
  EXPECT_EQ(screen.cursor().column, 0);
}

}  // namespace
