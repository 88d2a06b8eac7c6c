// The terminal front end's screen view: the curses session on the user's terminal (its modes,
// colours and character set, given back on close and on every other way out), the virtual
// PC's 80x25 screen as code page 437 glyphs in the user's locale (where its character set lacks
// a glyph, the terminal's line-drawing character or an ASCII stand-in, said once on stderr at
// the end), only the cells that changed sent, and the cursor. Other views draw text and marks
// through it; what goes where is theirs.
#pragma once

#include <stdint.h>
#include <stdio.h>

#include <string>

#include "realmode/host/devices/text_screen.h"
#include "realmode/host/frontends/cell_cache.h"

struct screen;

// A character with a look of its own, such as the panel's lamps.
struct Mark {
  enum Colour { noColour, green, red, yellow };
  enum Emphasis { normal, bold, dim, boldBlinking };

  wchar_t glyph;        // where the terminal's character set has it
  wchar_t standIn;      // an ASCII character, where it does not
  Colour colour;        // on a terminal with colours, drawn bold
  Emphasis monochrome;  // on a terminal without colours
};

class TerminalScreen {
 public:
  // Takes the terminal on input/output (normally standard input and output); false with a
  // message when it cannot. termName null: the one of $TERM.
  bool open(FILE* input, FILE* output, const char* termName, std::string& error);
  // Gives the terminal back as it was; also done on every other way out (terminal_restore).
  void close();
  ~TerminalScreen() { close(); }

  int rows() const;
  int columns() const;

  // Blanks the terminal and forgets what was sent: the next drawCells sends every cell.
  void clear();
  // Draws the cells of screen that changed since the last call, its rows from top on (rows of
  // them) from the terminal's first row; true when any did.
  bool drawCells(const TextScreen& screen, int top, int rows);
  // Draws at most width characters of text from row and column.
  void drawText(int row, int column, const std::string& text, int width);
  void drawMark(int row, int column, const Mark& mark);
  // Sends what was drawn, with the cursor at the screen's cursor; nothing when nothing was drawn
  // and the cursor has not moved, since a refresh with nothing to send still costs system calls.
  void showWithCursor(ScreenPos cursor, bool drawn);
  // Sends what was drawn, the cursor left where it is.
  void show();

  // After the program was stopped and continued (Ctrl-Z, fg): takes the terminal's size as it is
  // now and sends every cell afresh at the next show, whatever curses thinks is there.
  void retake();

  // The next key that the terminal sent: false when none is pending. A key that sends no
  // character comes as a curses key code (isKeyCode).
  bool readKey(bool& isKeyCode, uint32_t& value);

 private:
  screen* terminal_ = nullptr;
  int outputFd_ = -1;
  CellCache cells_;
  ScreenPos cursorShown_{};
  std::string charsetNotice_;  // for stderr once the terminal is back: the stand-ins in use
};
