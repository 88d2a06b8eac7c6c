#include "realmode/host/frontends/terminal_screen.h"

#define NCURSES_WIDECHAR 1
#include <curses.h>
#include <langinfo.h>
#include <limits.h>
#include <locale.h>
#include <string.h>
#include <sys/ioctl.h>
#include <wchar.h>

#include <initializer_list>
#include <iterator>

#include "realmode/host/frontends/glyph_stand_ins.h"
#include "realmode/host/frontends/terminal_restore.h"
#include "realmode/host/text/cp437.h"
#include "realmode/host/text/message_text.h"
#include "realmode/host/text/standard_streams.h"
#include "realmode/host/text/translate.h"

namespace {
constexpr int escapeDelayMs = 25;  // an Escape alone is told from a key's sequence this fast
constexpr const char* utf8Codeset = "UTF-8";

// Each colour's pair of curses is numbered as the colour; noColour is pair 0, the terminal's own.
const short pairColours[] = {-1, COLOR_GREEN, COLOR_RED, COLOR_YELLOW};
// By Mark::Emphasis.
const attr_t emphasisAttributes[] = {A_NORMAL, A_BOLD, A_DIM, A_BOLD | A_BLINK};

cchar_t glyphs[256];  // code page 437 code -> the cell that shows it

cchar_t cellOf(wchar_t character, attr_t attributes, short pair) {
  wchar_t text[2] = {character, 0};
  cchar_t cell;
  setcchar(&cell, text, attributes, pair, nullptr);
  return cell;
}

// The terminal's own sequences of these capabilities, one after the other.
std::string sequences(std::initializer_list<const char*> capabilities) {
  std::string bytes;
  for (const char* capability : capabilities) {
    const char* sequence = tigetstr(capability);
    if (sequence != nullptr && sequence != reinterpret_cast<const char*>(-1)) bytes += sequence;
  }
  return bytes;
}

// How the terminal leaves its full-screen mode and enters it again, kept for the signal
// handlers of a way out and of a stop.
void keepModeSequences() {
  terminal_restore::setLeavingSequence(sequences({"sgr0", "cnorm", "rmkx", "rmcup"}).c_str());
  terminal_restore::setReturningSequence(sequences({"smcup", "smkx"}).c_str());
}

// Whether the user's locale, and so the terminal, has a character for this one.
bool canShow(wchar_t character) {
  char bytes[MB_LEN_MAX];
  mbstate_t state{};
  return wcrtomb(bytes, character, &state) != static_cast<size_t>(-1);
}

// A glyph that the terminal's character set lacks: the terminal's line-drawing character
// (which curses replaces by ASCII where the terminal has none), else an ASCII stand-in.
cchar_t standInCell(uint8_t code) {
  GlyphStandIn standIn = glyphStandIn(code);
  if (standIn.lineDrawing == 0) return cellOf(static_cast<wchar_t>(standIn.ascii), A_NORMAL, 0);
  chtype drawing = NCURSES_ACS(standIn.lineDrawing);
  return cellOf(static_cast<wchar_t>(drawing & A_CHARTEXT), drawing & A_ATTRIBUTES, 0);
}
}  // namespace

bool TerminalScreen::open(FILE* input, FILE* output, const char* termName, std::string& error) {
  if (!terminal_restore::save(fileno(input))) {
    error = _("standard input is not a terminal");
    return false;
  }
  terminal_restore::installSignalHandlers();
  // The user's character set, so that curses speaks the terminal's (numbers keep their form).
  setlocale(LC_CTYPE, "");
  const char* codeset = nl_langinfo(CODESET);
  charsetNotice_.clear();
  if (strcmp(codeset, utf8Codeset) != 0)
    charsetNotice_ =
        "crossing: " + formatted(_("the terminal's character set is %s, not UTF-8: the IBM PC "
                                   "characters that it lacks were drawn with its line-drawing "
                                   "set or ASCII stand-ins"),
                                 codeset);
  terminal_ = newterm(termName, output, input);
  if (terminal_ == nullptr) {
    error = _("cannot use the terminal (is TERM set to a known terminal type?)");
    return false;
  }
  outputFd_ = fileno(output);
  keepModeSequences();
  raw();  // Ctrl-C, Ctrl-S, Ctrl-Z... arrive as keys
  noecho();
  nonl();  // Enter gives 0Dh
  keypad(stdscr, TRUE);
  nodelay(stdscr, TRUE);
  set_escdelay(escapeDelayMs);
  typeahead(-1);  // no poll for pending keys at each refresh: input is read around every wait
  if (has_colors()) {
    start_color();
    use_default_colors();
    for (short pair = Mark::green; pair < static_cast<short>(std::size(pairColours)); ++pair)
      init_pair(pair, pairColours[pair], -1);
  }
  for (int code = 0; code < 256; ++code) {
    auto character = static_cast<wchar_t>(cp437ToUnicode[code]);
    glyphs[code] = canShow(character) ? cellOf(character, A_NORMAL, 0)
                                      : standInCell(static_cast<uint8_t>(code));
  }
  cells_.invalidate();
  // A key read refreshes a touched window first: the first one would paint a blank screen
  // before the first render paints the program's.
  untouchwin(stdscr);
  return true;
}

void TerminalScreen::close() {
  if (terminal_ == nullptr) return;
  endwin();
  delscreen(terminal_);
  terminal_ = nullptr;
  terminal_restore::restore();
  if (!charsetNotice_.empty()) writeToStandardError(charsetNotice_ + "\n");
  charsetNotice_.clear();
}

int TerminalScreen::rows() const { return LINES; }
int TerminalScreen::columns() const { return COLS; }

void TerminalScreen::clear() {
  erase();
  cells_.invalidate();
}

bool TerminalScreen::drawCells(const TextScreen& screen, int top, int rows) {
  // Each run of changed cells of a row in one call, as it is: a whole screen is 25 calls, not
  // 2000 that each interpret their character.
  cchar_t run[TextScreen::columns];
  int runRow = 0, runColumn = 0, length = 0;
  auto flush = [&] {
    if (length > 0) mvadd_wchnstr(runRow - top, runColumn, run, length);
    length = 0;
  };
  bool drawn = false;
  cells_.update(
      screen,
      [&](int row, int column, uint8_t code) {
        if (length > 0 && (row != runRow || column != runColumn + length)) flush();
        if (length == 0) runRow = row, runColumn = column;
        run[length++] = glyphs[code];
        drawn = true;
      },
      top, rows);
  flush();
  return drawn;
}

void TerminalScreen::drawText(int row, int column, const std::string& text, int width) {
  mvaddnstr(row, column, text.c_str(), width);
}

void TerminalScreen::drawMark(int row, int column, const Mark& mark) {
  wchar_t glyph = canShow(mark.glyph) ? mark.glyph : mark.standIn;
  cchar_t cell = has_colors() ? cellOf(glyph, A_BOLD, static_cast<short>(mark.colour))
                              : cellOf(glyph, emphasisAttributes[mark.monochrome], 0);
  mvadd_wch(row, column, &cell);
}

void TerminalScreen::showWithCursor(ScreenPos cursor, bool drawn) {
  if (!drawn && cursor.row == cursorShown_.row && cursor.column == cursorShown_.column) return;
  move(cursor.row, cursor.column);
  cursorShown_ = cursor;
  refresh();
}

void TerminalScreen::show() { refresh(); }

void TerminalScreen::retake() {
  winsize size;
  if (ioctl(outputFd_, TIOCGWINSZ, &size) == 0 && size.ws_row > 0 && size.ws_col > 0 &&
      (size.ws_row != LINES || size.ws_col != COLS))
    resizeterm(size.ws_row, size.ws_col);
  clearok(curscr, TRUE);
}

bool TerminalScreen::readKey(bool& isKeyCode, uint32_t& value) {
  wint_t key;
  int kind = wget_wch(stdscr, &key);
  if (kind == ERR) return false;
  isKeyCode = kind == KEY_CODE_YES;
  value = key;
  return true;
}
