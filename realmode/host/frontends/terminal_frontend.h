// The interactive front end: the virtual PC's 80x25 screen on the user's terminal through
// ncursesw, each code page 437 glyph in one cell (in the user's locale: where its character
// set lacks a glyph, the terminal's line-drawing character or an ASCII stand-in, said once on
// stderr at the end), with the board panel beside or below it; keys go into the key queue as
// their 8-bit codes. Only the cells that changed are sent: at
// most every 10 ms while the program polls, and at once when it waits for a key.
#pragma once

#include <stdint.h>
#include <stdio.h>

#include <string>

#include "realmode/host/devices/simulated_board.h"
#include "realmode/host/frontends/board_panel.h"
#include "realmode/host/frontends/call_throttle.h"
#include "realmode/host/frontends/cell_cache.h"
#include "realmode/host/machine.h"

struct screen;

// The board that the panel shows; simulated is set when the function keys can drive it.
struct PanelBoard {
  PortDevice* device = nullptr;  // nullptr: no board, no panel
  uint16_t base = 0;
  SimulatedBoard* simulated = nullptr;
  std::string deviceName;  // the Linux device of a real port
};

class TerminalFrontend : public Frontend {
 public:
  static constexpr int64_t refreshMicroseconds = 10000;

  // Takes the terminal on inputFd/output (normally standard input and output); false with a
  // message when it cannot. termName null: the one of $TERM.
  bool open(FILE* input, FILE* output, const char* termName, std::string& error);
  // Gives the terminal back as it was; also done on every other way out (terminal_restore).
  void close();
  ~TerminalFrontend() override { close(); }

  void attach(Machine& machine, const PanelBoard& board);

  void onCall() override {
    int64_t now;
    if (refresh_.due(now)) service(now);
  }
  void awaitKey() override;
  [[noreturn]] void exitProgram(uint8_t exitCode) override;

  // Sends what changed on the screen and the panel, now; reads no input.
  void render();
  // Reads pending input: keys into the queue, function keys, Ctrl-C, resizes.
  void readInput();
  // Ends sensor pulses that are over, by the given monotonic clock.
  void endPulses(int64_t nowMicroseconds);

 private:
  void service(int64_t nowMicroseconds);
  void handle(bool isKeyCode, uint32_t value);
  void startPulse(uint8_t sensorLines);
  void layOut();
  void drawTooSmall();
  void drawPanel();

  Machine* machine_ = nullptr;
  PanelBoard board_;
  screen* terminal_ = nullptr;
  FILE* input_ = nullptr;
  CallThrottle refresh_{refreshMicroseconds};
  int64_t pulseEndsAt_ = 0;
  bool pulseActive_ = false;
  bool layoutDue_ = true;
  bool tooSmall_ = false;
  CellCache cells_;
  PanelPlacement placement_;
  std::vector<PanelLine> panelShown_;
  ProgramView program_;
  wchar_t litLamp_ = 0;  // the panel's lamps, in the terminal's character set
  wchar_t unlitLamp_ = 0;
  std::string charsetNotice_;  // for stderr once the terminal is back: the stand-ins in use
  bool panelValid_ = false;
};
