#include "realmode/host/frontends/terminal_frontend.h"

#define NCURSES_WIDECHAR 1
#include <curses.h>
#include <langinfo.h>
#include <limits.h>
#include <locale.h>
#include <string.h>
#include <wchar.h>

#include <algorithm>

#include "realmode/host/devices/monotonic_clock.h"
#include "realmode/host/frontends/glyph_stand_ins.h"
#include "realmode/host/frontends/terminal_keys.h"
#include "realmode/host/frontends/terminal_restore.h"
#include "realmode/host/machine/program_exit.h"
#include "realmode/host/text/cp437.h"

namespace {
constexpr int escapeDelayMs = 25;      // an Escape alone is told from a key's sequence this fast
constexpr wchar_t lampLit = 0x25CF;    // ●
constexpr wchar_t lampUnlit = 0x25CB;  // ○
constexpr wchar_t lampLitStandIn = '*';
constexpr wchar_t lampUnlitStandIn = 'o';
constexpr const char* utf8Codeset = "UTF-8";

enum ColourPair : short { pairOpen = 1, pairClosed, pairInfraction };

struct LampLook {
  Lamp lamp;
  bool lit;
  short pair;
  attr_t monochrome;  // on a terminal without colours
};

const LampLook lampLooks[] = {
    {Lamp::open, true, pairOpen, A_BOLD},
    {Lamp::closed, true, pairClosed, A_DIM},
    {Lamp::infractionOn, true, pairInfraction, A_BOLD | A_BLINK},
    {Lamp::infractionOff, false, 0, A_NORMAL},
};

cchar_t glyphs[256];  // code page 437 code -> the cell that shows it

cchar_t cellOf(wchar_t character, attr_t attributes, short pair) {
  wchar_t text[2] = {character, 0};
  cchar_t cell;
  setcchar(&cell, text, attributes, pair, nullptr);
  return cell;
}

// The terminal's own sequences for leaving the full-screen mode, kept for the signal handlers.
void keepLeavingSequence() {
  std::string bytes;
  for (const char* capability : {"sgr0", "cnorm", "rmkx", "rmcup"}) {
    const char* sequence = tigetstr(capability);
    if (sequence != nullptr && sequence != reinterpret_cast<const char*>(-1)) bytes += sequence;
  }
  terminal_restore::setLeavingSequence(bytes.c_str());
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

std::string tooSmallText() {
  return "crossing needs a terminal of at least " + std::to_string(TextScreen::columns) + "x" +
         std::to_string(TextScreen::rows) + "; this one is " + std::to_string(COLS) + "x" +
         std::to_string(LINES) + ". Enlarge it and the picture comes back.";
}
}  // namespace

bool TerminalFrontend::open(FILE* input, FILE* output, const char* termName, std::string& error) {
  int inputFd = fileno(input);
  if (!terminal_restore::save(inputFd)) {
    error = "standard input is not a terminal";
    return false;
  }
  terminal_restore::installSignalHandlers();
  wakeOnTime();
  setlocale(LC_ALL, "");  // the user's, so that curses speaks the terminal's character set
  const char* codeset = nl_langinfo(CODESET);
  charsetNotice_.clear();
  if (strcmp(codeset, utf8Codeset) != 0)
    charsetNotice_ = std::string("crossing: the terminal's character set is ") + codeset +
                     ", not UTF-8: the IBM PC characters that it lacks were drawn with its "
                     "line-drawing set or ASCII stand-ins";
  terminal_ = newterm(termName, output, input);
  if (terminal_ == nullptr) {
    error = "cannot use the terminal (is TERM set to a known terminal type?)";
    return false;
  }
  input_ = input;
  keepLeavingSequence();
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
    init_pair(pairOpen, COLOR_GREEN, -1);
    init_pair(pairClosed, COLOR_RED, -1);
    init_pair(pairInfraction, COLOR_YELLOW, -1);
  }
  for (int code = 0; code < 256; ++code) {
    auto character = static_cast<wchar_t>(cp437ToUnicode[code]);
    glyphs[code] = canShow(character) ? cellOf(character, A_NORMAL, 0)
                                      : standInCell(static_cast<uint8_t>(code));
  }
  litLamp_ = canShow(lampLit) ? lampLit : lampLitStandIn;
  unlitLamp_ = canShow(lampUnlit) ? lampUnlit : lampUnlitStandIn;
  layoutDue_ = true;
  return true;
}

void TerminalFrontend::close() {
  if (terminal_ == nullptr) return;
  endwin();
  delscreen(terminal_);
  terminal_ = nullptr;
  terminal_restore::restore();
  if (!charsetNotice_.empty()) fprintf(stderr, "%s\n", charsetNotice_.c_str());
  charsetNotice_.clear();
}

void TerminalFrontend::attach(Machine& machine, const PanelBoard& board) {
  machine_ = &machine;
  board_ = board;
  machine.ports.addWriteListener([this](uint16_t port, uint8_t) { program_.sawPortWrite(port); });
}

void TerminalFrontend::service(int64_t nowMicroseconds) {
  readInput();
  endPulses(nowMicroseconds);
  render();
}

void TerminalFrontend::awaitKey() {
  program_.sawKeyWait();
  service(monotonicMicroseconds());
  if (!machine_->keys.empty()) return;
  // A signal (a resize) ends the wait early too; the caller asks again while no key is there.
  awaitTerminal(pulseActive_ ? untilPulseEnds() : -1);
  readInput();
  refresh_.restart(monotonicMicroseconds());
}

// Input is read only when there is some: the wait itself tells, unless keys read ahead by
// ncurses were left behind by a full queue.
void TerminalFrontend::awaitChange() {
  uint64_t changesBefore = changes_;
  int64_t now = monotonicMicroseconds();
  if (inputLeftBehind_) readInput();
  endPulses(now);
  render();
  if (changes_ != changesBefore) return;  // a key or a sensor change came in meanwhile
  int64_t timeout =
      idleTimeoutMicroseconds(*machine_, pulseActive_ ? untilPulseEnds() : noBoardChange);
  if (awaitTerminal(timeout) != Woken::time) readInput();  // a key, or a resize's signal
  now = monotonicMicroseconds();
  endPulses(now);
  refresh_.restart(now);
}

int64_t TerminalFrontend::untilPulseEnds() const {
  return std::max<int64_t>(pulseEndsAt_ - monotonicMicroseconds(), 0);
}

Woken TerminalFrontend::awaitTerminal(int64_t timeoutMicroseconds) {
  Woken woken = awaitInput(fileno(input_), timeoutMicroseconds);
  if (woken == Woken::hangUp) {
    fprintf(stderr, "crossing: the terminal has gone away\n");
    throw ProgramExit{terminalGoneExitStatus};
  }
  return woken;
}

void TerminalFrontend::exitProgram(uint8_t exitCode) { throw ProgramExit{exitCode}; }

void TerminalFrontend::readInput() {
  wint_t value;
  int kind;
  while (!machine_->keys.full() && (kind = wget_wch(stdscr, &value)) != ERR)
    handle(kind == KEY_CODE_YES, value);
  inputLeftBehind_ = machine_->keys.full();
  terminal_restore::interruptWithSignal(machine_->keys.full());
}

void TerminalFrontend::handle(bool isKeyCode, uint32_t value) {
  TerminalKey key = mapTerminalKey(isKeyCode, value);
  switch (key.kind) {
    case TerminalKey::character:
      machine_->keys.push(key.code);
      ++changes_;
      break;
    case TerminalKey::interrupt:
      throw ProgramExit{interruptedExitStatus};
    case TerminalKey::vehicleLO:
      startPulse(board::sensorsVehicleLO);
      break;
    case TerminalKey::vehicleNS:
      startPulse(board::sensorsVehicleNS);
      break;
    case TerminalKey::resize:
      layoutDue_ = true;
      break;
    case TerminalKey::ignored:
      break;
  }
}

void TerminalFrontend::startPulse(uint8_t sensorLines) {
  if (board_.simulated == nullptr) return;
  board_.simulated->setSensorLines(sensorLines);
  ++changes_;
  pulseActive_ = true;
  pulseEndsAt_ = monotonicMicroseconds() + sensorPulseMicroseconds / lab_.speed;
}

void TerminalFrontend::endPulses(int64_t nowMicroseconds) {
  if (!pulseActive_ || nowMicroseconds < pulseEndsAt_) return;
  pulseActive_ = false;
  board_.simulated->setSensorLines(board::sensorsNone);
  ++changes_;
}

void TerminalFrontend::layOut() {
  layoutDue_ = false;
  erase();
  cells_.invalidate();
  panelValid_ = false;
  tooSmall_ = LINES < TextScreen::rows || COLS < TextScreen::columns;
  if (tooSmall_) return;
  int lineCount = panelLineCount + static_cast<int>(labPanelLines(lab_).size());
  placement_ = board_.device ? placePanel(LINES, COLS, lineCount) : PanelPlacement{};
  if (!placement_.shown && placement_.hintRow >= 0)
    mvaddnstr(placement_.hintRow, 0, placement_.hint.c_str(), COLS);
}

void TerminalFrontend::drawTooSmall() {
  std::string text = tooSmallText();
  erase();
  for (size_t at = 0, row = 0; at < text.size() && static_cast<int>(row) < LINES; ++row) {
    mvaddnstr(static_cast<int>(row), 0, text.c_str() + at, COLS);
    at += static_cast<size_t>(COLS);
  }
}

// The lab's readout with the queues as they are now.
LabReadout TerminalFrontend::labNow() const {
  LabReadout lab = lab_;
  if (lab.queueLength)
    for (int road = 0; road < labRoads; ++road) lab.waiting[road] = lab.queueLength(road);
  return lab;
}

// The board's lines, then the lab's: the speed, and the traffic with its queues.
std::vector<PanelLine> TerminalFrontend::allPanelLines(const BoardReadout& readout,
                                                       const LabReadout& lab) const {
  std::vector<PanelLine> lines = panelLines(readout, program_);
  for (PanelLine& line : labPanelLines(lab)) lines.push_back(std::move(line));
  return lines;
}

bool TerminalFrontend::drawPanel() {
  if (!placement_.shown) return false;
  uint8_t data = board_.device->read(board::dataRegister);
  uint8_t status = board_.device->read(board::statusRegister);
  LabReadout lab = labNow();
  bool sameQueues = std::equal(std::begin(lab.waiting), std::end(lab.waiting), panelWaiting_);
  if (panelValid_ && data == panelData_ && status == panelStatus_ && program_ == panelProgram_ &&
      sameQueues)
    return false;
  panelData_ = data;
  panelStatus_ = status;
  panelProgram_ = program_;
  std::copy(std::begin(lab.waiting), std::end(lab.waiting), panelWaiting_);
  std::vector<PanelLine> lines =
      allPanelLines(BoardReadout{board_.base, data, status, board_.deviceName}, lab);
  if (panelValid_ && lines == panelShown_) return false;
  for (size_t i = 0; i < lines.size() && i < placement_.lineAt.size(); ++i) {
    if (panelValid_ && i < panelShown_.size() && lines[i] == panelShown_[i]) continue;
    auto [row, column] = placement_.lineAt[i];
    std::string text = lines[i].text;
    text.resize(panelWidth, ' ');
    mvaddnstr(row, column, text.c_str(), panelWidth);
    for (const LampLook& look : lampLooks) {
      if (look.lamp != lines[i].lamp) continue;
      wchar_t glyph = look.lit ? litLamp_ : unlitLamp_;
      cchar_t lamp =
          has_colors() ? cellOf(glyph, A_BOLD, look.pair) : cellOf(glyph, look.monochrome, 0);
      mvadd_wch(row, column + lines[i].lampColumn, &lamp);
    }
  }
  panelShown_ = lines;
  panelValid_ = true;
  return true;
}

// Refreshes the terminal only when a cell, the panel or the cursor changed: a refresh with
// nothing to send still costs system calls.
void TerminalFrontend::render() {
  bool drawn = layoutDue_;
  if (layoutDue_) layOut();
  if (tooSmall_) {
    if (drawn) {
      drawTooSmall();
      refresh();
    }
    return;
  }
  cells_.update(machine_->screen, [&drawn](int row, int column, uint8_t code) {
    mvadd_wch(row, column, &glyphs[code]);
    drawn = true;
  });
  drawn = drawPanel() || drawn;
  ScreenPos cursor = machine_->screen.cursor();
  if (!drawn && cursor.row == cursorShown_.row && cursor.column == cursorShown_.column) return;
  move(cursor.row, cursor.column);
  cursorShown_ = cursor;
  refresh();
}
