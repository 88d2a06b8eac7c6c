#include "realmode/host/frontends/screen_window.h"

#include <algorithm>

#include "realmode/host/text/message_text.h"
#include "realmode/host/text/translate.h"

namespace {
bool rowsBlank(const TextScreen& screen, int from, int to) {
  for (int row = from; row < to; ++row)
    for (int column = 0; column < TextScreen::columns; ++column)
      if (screen.cell(row, column) != ' ' && screen.cell(row, column) != 0) return false;
  return true;
}

// The first row that shows the cursor's row in a window of this many rows, the window kept as
// high on the screen as it can be.
int topFor(int cursorRow, int rows) {
  return std::clamp(cursorRow - rows + 1, 0, TextScreen::rows - rows);
}

// Rows from first to last, counted from 1 as a user reads them: "row 1", "rows 24-25".
std::string rowRange(int first, int last) {
  if (first == last) return formatted(_("row %d"), first);
  return formatted(_("rows %d-%d"), first, last);
}

std::string hiddenNote(int top, int rows) {
  std::vector<std::string> ranges;
  if (top > 0) ranges.push_back(rowRange(1, top));
  if (top + rows < TextScreen::rows) ranges.push_back(rowRange(top + rows + 1, TextScreen::rows));
  std::string hidden = ranges[0];
  // TRANSLATORS: two ranges of rows, such as "rows 1-2" and "row 25".
  if (ranges.size() > 1) hidden = formatted(_("%s and %s"), ranges[0].c_str(), ranges[1].c_str());
  return formatted(_("Screen %s not shown: a terminal of %d rows shows them"), hidden.c_str(),
                   TextScreen::rows);
}

// The words of text in lines of at most width columns; false when a word is wider.
bool wrapWords(const std::string& text, int width, std::vector<std::string>& lines) {
  lines = wrappedWords(text, static_cast<size_t>(width));
  for (const std::string& line : lines)
    if (textColumns(line) > static_cast<size_t>(width)) return false;
  return true;
}
}  // namespace

ScreenWindow screenWindow(const TextScreen& screen, int terminalRows) {
  if (terminalRows >= TextScreen::rows) return ScreenWindow{};
  int cursorRow = screen.cursor().row;
  int top = topFor(cursorRow, terminalRows);
  if (rowsBlank(screen, 0, top) && rowsBlank(screen, top + terminalRows, TextScreen::rows))
    return ScreenWindow{top, terminalRows, ""};
  int rows = terminalRows - 1;  // the last row tells what is hidden
  top = topFor(cursorRow, rows);
  return ScreenWindow{top, rows, hiddenNote(top, rows)};
}

std::vector<std::string> tooSmallLines(int terminalRows, int terminalColumns) {
  std::string needed =
      std::to_string(smallestTerminalColumns) + "x" + std::to_string(smallestTerminalRows);
  std::string size = std::to_string(terminalColumns) + "x" + std::to_string(terminalRows);
  const std::string wordings[] = {
      formatted(_("crossing needs a terminal of at least %s; this one is %s. Enlarge it to see "
                  "the program's screen."),
                needed.c_str(), size.c_str()),
      formatted(_("crossing needs at least %s; this one is %s."), needed.c_str(), size.c_str()),
      formatted(_("Needs %s."), needed.c_str()),
      needed,
  };
  std::vector<std::string> lines;
  for (const std::string& wording : wordings)
    if (wrapWords(wording, terminalColumns, lines) &&
        static_cast<int>(lines.size()) <= terminalRows)
      return lines;
  return {};
}
