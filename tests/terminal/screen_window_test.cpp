// Which rows of the screen a terminal of 24 rows shows and what it says of the rest, and the
// message of a terminal too small for even that, in whole words at any size.
#include "realmode/host/frontends/screen_window.h"

#include <gtest/gtest.h>

#include <set>
#include <sstream>

namespace {

// A screen with text on the given rows and the cursor on cursorRow.
TextScreen screenWith(std::initializer_list<int> textRows, int cursorRow) {
  // The cursor is placed last because writing the text moves it too. The text goes in column 0 and
  // the cursor in column 5, so the cursor's own cell stays blank.
  TextScreen screen;
  for (int row : textRows) {
    screen.setCursor({static_cast<uint8_t>(row), 0});
    screen.write('x');
  }
  screen.setCursor({static_cast<uint8_t>(cursorRow), 5});
  return screen;
}

// Rows count from 0 in the window and from 1 in the note. With 24 terminal rows, hiding a blank
// row costs nothing, but hiding text gives up one row to the note and leaves 23. With the cursor
// on row 24 the window is then rows 2 to 24, and the note names rows 1-2; with it on row 23 the
// window is rows 1 to 23, and text is hidden at both ends.
TEST(ScreenWindow, FollowsTheCursorAndTellsWhatIsHidden) {
  const std::string lastRowsHidden =
      "Screen rows 24-25 not shown: a terminal of 25 rows shows them";
  struct Case {
    const char* what;
    int terminalRows;
    std::initializer_list<int> textRows;
    int cursorRow;
    ScreenWindow window;
  } const cases[] = {
      {"the whole screen", 25, {0, 24}, 24, {0, 25, ""}},
      {"the menu at start", 24, {0, 9}, 9, {0, 24, ""}},
      {"a run's picture, its last row blank", 24, {0, 1, 23}, 14, {0, 24, ""}},
      {"the cursor on the last row, the first blank", 24, {1, 24}, 24, {1, 24, ""}},
      {"text on the last row, the cursor above", 24, {0, 24}, 10, {0, 23, lastRowsHidden}},
      {"the cursor on the last row under text",
       24,
       {0, 24},
       24,
       {2, 23, "Screen rows 1-2 not shown: a terminal of 25 rows shows them"}},
      {"the cursor on row 23, text on both ends",
       24,
       {0, 24},
       23,
       {1, 23, "Screen row 1 and row 25 not shown: a terminal of 25 rows shows them"}},
  };
  for (const Case& c : cases) {
    ScreenWindow window = screenWindow(screenWith(c.textRows, c.cursorRow), c.terminalRows);
    EXPECT_EQ(window.top, c.window.top) << c.what;
    EXPECT_EQ(window.rows, c.window.rows) << c.what;
    EXPECT_EQ(window.note, c.window.note) << c.what;
    EXPECT_GE(c.cursorRow, window.top) << c.what << ": the cursor is shown";
    EXPECT_LT(c.cursorRow, window.top + window.rows) << c.what << ": the cursor is shown";
    // The note takes a terminal row of its own, so 23 rows and a note just fill 24.
    EXPECT_LE(window.rows + (window.note.empty() ? 0 : 1), c.terminalRows) << c.what;
    EXPECT_LE(window.note.size(), size_t(smallestTerminalColumns)) << c.what;
  }
}

// Puts single spaces between the lines, so that a phrase broken across two of them can still be
// found.
std::string joined(const std::vector<std::string>& lines) {
  std::string text;
  for (const std::string& line : lines) text += (text.empty() ? "" : " ") + line;
  return text;
}

// The wording gets shorter as room runs out, and several sizes are exact fits: "crossing needs at
// least 80x24;" is 30 characters, "Needs 80x24." is 12 and the bare size is 5. One column less
// than that last one leaves no lines.
TEST(TooSmallMessage, TheLongestWordingThatFits) {
  struct Case {
    int rows, columns;
    std::vector<std::string> lines;
  } const cases[] = {
      {20,
       70,
       {"crossing needs a terminal of at least 80x24; this one is 70x20.",
        "Enlarge it to see the program's screen."}},
      {10,
       40,
       {"crossing needs a terminal of at least", "80x24; this one is 40x10. Enlarge it to",
        "see the program's screen."}},
      {2, 30, {"crossing needs at least 80x24;", "this one is 30x2."}},
      {2, 12, {"Needs 80x24."}},
      {1, 5, {"80x24"}},
      {3, 4, {}},  // not even the size fits: nothing rather than a broken word
  };
  for (const Case& c : cases)
    EXPECT_EQ(tooSmallLines(c.rows, c.columns), c.lines) << c.columns << "x" << c.rows;
}

// At every size, whole words only, within the terminal, and no promise of a picture "coming
// back" that was never shown.
TEST(TooSmallMessage, WholeWordsThatFitAtEverySize) {
  // Columns go well past 80, because a wide terminal is still too small when it has fewer rows
  // than the least.
  for (int rows = 1; rows < smallestTerminalRows; ++rows)
    for (int columns = 1; columns < 120; ++columns) {
      std::vector<std::string> lines = tooSmallLines(rows, columns);
      std::string size = std::to_string(columns) + "x" + std::to_string(rows);
      std::set<std::string> words;
      // The allowed words come from all the wordings together, split at spaces with their
      // punctuation kept. That is why the size needed appears with a semicolon, with a full stop
      // and bare; a piece of a word cut at the edge is not in the set.
      std::istringstream all("crossing needs a terminal of at least 80x24; this one is " + size +
                             ". Enlarge it to see the program's screen. Needs 80x24. " + size +
                             ". 80x24; 80x24");
      for (std::string word; all >> word;) words.insert(word);
      EXPECT_LE(static_cast<int>(lines.size()), rows) << size;
      for (const std::string& line : lines) {
        EXPECT_LE(static_cast<int>(line.size()), columns) << size << ": " << line;
        std::istringstream in(line);
        for (std::string word; in >> word;)
          EXPECT_TRUE(words.count(word)) << size << ": a broken word '" << word << "'";
      }
      EXPECT_EQ(joined(lines).find("comes back"), std::string::npos) << size;
      // The bare "80x24" is five characters, so from five columns on even a single row must show
      // something.
      if (columns >= 5) {
        EXPECT_FALSE(lines.empty()) << size << ": the size needed always fits";
      }
    }
}

}  // namespace
