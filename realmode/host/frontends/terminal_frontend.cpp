/*
 * Turns terminal input into queued keys, sensor pulses, a stop or a ProgramExit, and draws the
 * machine's screen and the board panel back. It needs both open and attach before any input or
 * drawing. Events that disturb the picture only raise layoutDue_; the next render lets layOut
 * recompute window_ and tooSmall_, which steer the drawing after it. The counter changes_ carries
 * news from handle to awaitChange, so that a wait is skipped when something has already happened.
 */
#include "realmode/host/frontends/terminal_frontend.h"

#include "realmode/board_protocol.h"
#include "realmode/host/devices/monotonic_clock.h"
#include "realmode/host/frontends/terminal_keys.h"
#include "realmode/host/frontends/terminal_restore.h"
#include "realmode/host/machine/program_exit.h"
#include "realmode/host/text/host_facts.h"
#include "realmode/host/text/message_text.h"
#include "realmode/host/text/standard_streams.h"
#include "realmode/host/text/translate.h"

bool TerminalFrontend::open(FILE* input, FILE* output, const char* termName, std::string& error) {
  if (!screen_.open(input, output, termName, error)) return false;
  wakeOnTime();
  // Held only once the screen has opened, so a failed open leaves the signal as it was.
  holdResizeSignals(true);
  input_ = input;
  layoutDue_ = true;
  return true;
}

void TerminalFrontend::close() {
  screen_.close();
  holdResizeSignals(false);
}

void TerminalFrontend::service() {
  readInput();
  render();
}

void TerminalFrontend::waitForKey(int64_t timeoutMicroseconds) {
  awaitTerminal(timeoutMicroseconds);
  readInput();
}

// Input is read only when there is some: the wait itself tells, unless keys read ahead by
// ncurses were left behind by a full queue.
void TerminalFrontend::awaitChange() {
  // A count is compared, not the key queue, because a sensor pulse leaves the queue as it was.
  uint64_t changesBefore = changes_;
  if (inputLeftBehind_) readInput();
  render();
  if (changes_ != changesBefore) return;  // a key or a sensor pulse came in meanwhile
  if (awaitTerminal(machine_->microsecondsUntilNextChange()) != Woken::time)
    readInput();  // a key, or a resize's signal
  refresh_.restart(monotonicMicroseconds());
}

Woken TerminalFrontend::awaitTerminal(int64_t timeoutMicroseconds) {
  Woken woken = awaitInput(fileno(input_), timeoutMicroseconds);
  if (woken == Woken::hangUp) {
    writeToStandardError(std::string("crossing: ") + _("the terminal has gone away") + "\n");
    throw ProgramExit{terminalGoneExitStatus};
  }
  return woken;
}

void TerminalFrontend::readInput() {
  bool isKeyCode;
  uint32_t value;
  while (!machine_->keys.full() && screen_.readKey(isKeyCode, value)) handle(isKeyCode, value);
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
    case TerminalKey::suspend:
      terminal_restore::suspend();  // back here once continued; render redraws everything
      break;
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
  // A pulse the feed answers with false is not counted, so awaitChange still goes on to its wait.
  if (feed_ && feed_->pulse(sensorLines)) ++changes_;
}

void TerminalFrontend::layOut() {
  layoutDue_ = false;
  screen_.clear();
  // Decided before screenWindow is called, which needs at least smallestTerminalRows rows.
  tooSmall_ = screen_.rows() < smallestTerminalRows || screen_.columns() < smallestTerminalColumns;
  if (tooSmall_) return panel_.leaveOut();
  window_ = screenWindow(machine_->screen, screen_.rows());
  // The note goes just below the window: on 24 rows with text hidden, window_.rows is 23, and row
  // 23, counted from 0, is the terminal's last.
  if (!window_.note.empty()) screen_.drawText(window_.rows, 0, window_.note, screen_.columns());
  if (feed_ == nullptr) return panel_.leaveOut();
  panel_.layOut(screen_, static_cast<int>(labPanelLines(feed_->lab()).size()));
}

void TerminalFrontend::drawTooSmall() {
  screen_.clear();
  std::vector<std::string> lines = tooSmallLines(screen_.rows(), screen_.columns());
  for (size_t row = 0; row < lines.size(); ++row)
    screen_.drawText(static_cast<int>(row), 0, lines[row], screen_.columns());
}

bool TerminalFrontend::drawPanel() {
  if (!panel_.shown()) return false;
  return panel_.draw(screen_, feed_->readout());
}

void TerminalFrontend::render() {
  if (terminal_restore::resumed()) {  // after a stop: the terminal shows the shell's screen
    screen_.retake();
    layoutDue_ = true;
  }
  // On 24 rows with the screen's first and last rows blank, a cursor going from row 23 to row 24
  // moves top from 0 to 1, so the window differs and everything is laid out again.
  if (!layoutDue_ && !tooSmall_ && !(screenWindow(machine_->screen, screen_.rows()) == window_))
    layoutDue_ = true;  // the cursor or the hidden rows moved the window
  // Taken before layOut clears the flag, since a new layout must be shown even if no cell changed.
  bool drawn = layoutDue_;
  if (layoutDue_) layOut();
  if (tooSmall_) {
    if (drawn) {
      drawTooSmall();
      screen_.show();
    }
    return;
  }
  // The drawing call stands left of ||, so that an earlier true cannot skip it.
  drawn = screen_.drawCells(machine_->screen, window_.top, window_.rows) || drawn;
  drawn = drawPanel() || drawn;
  ScreenPos cursor = machine_->screen.cursor();
  // The window was just matched to this cursor, so the difference stays within 0 to window_.rows -
  // 1: screen row 24 with top 1 gives terminal row 23.
  screen_.showWithCursor({static_cast<uint8_t>(cursor.row - window_.top), cursor.column}, drawn);
}
