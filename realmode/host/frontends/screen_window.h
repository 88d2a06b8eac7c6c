// How the 80x25 screen fits the terminal. A terminal one row short (80x24, the usual size of a
// new terminal window) shows a window of 24 rows that follows the cursor; when rows that hold
// text fall outside it, the window gives up one more row to a line that says which are hidden.
// A smaller terminal gets a message of the size it needs instead, in whole words that fit.
#pragma once

#include <string>
#include <vector>

#include "realmode/host/devices/text_screen.h"

constexpr int smallestTerminalRows = TextScreen::rows - 1;
constexpr int smallestTerminalColumns = TextScreen::columns;

struct ScreenWindow {
  int top = 0;                  // the screen's row on the terminal's first row
  int rows = TextScreen::rows;  // how many of the screen's rows the terminal shows
  std::string note;             // when not empty: the hidden rows, on the terminal's row `rows`
  bool operator==(const ScreenWindow& other) const = default;
};

// The window of the screen on a terminal of this many rows (at least smallestTerminalRows).
ScreenWindow screenWindow(const TextScreen& screen, int terminalRows);

// The message for a terminal too small for the screen, as lines of whole words that fit its
// width and rows: the longest wording that fits, nothing when not even the size fits.
std::vector<std::string> tooSmallLines(int terminalRows, int terminalColumns);
