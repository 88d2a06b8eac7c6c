// The interactive front end: the virtual PC's 80x25 screen on the user's terminal (the screen
// view; on a terminal of 24 rows, a window of it), with the board panel beside or below it (the
// board-panel view); keys go into the key queue as their 8-bit codes while it has room, F1 and
// F2 pulse the simulated board's sensors, Ctrl-Z stops the program as a job.
// What changed is sent at most every 10 ms while the program works, and at once when it waits
// for a key or only polls. While it only polls, the front end blocks on the terminal until the
// next tick, a key, the end of a sensor pulse, or a device's sampling interval.
#pragma once

#include <stdint.h>
#include <stdio.h>

#include <string>

#include "realmode/host/frontends/board_panel.h"
#include "realmode/host/frontends/board_panel_view.h"
#include "realmode/host/frontends/idle_wait.h"
#include "realmode/host/frontends/real_time_frontend.h"
#include "realmode/host/frontends/screen_window.h"
#include "realmode/host/frontends/terminal_screen.h"

class TerminalFrontend final : public RealTimeFrontend {
 public:
  // Takes the terminal on input/output (normally standard input and output); false with a
  // message when it cannot. termName null: the one of $TERM.
  bool open(FILE* input, FILE* output, const char* termName, std::string& error);
  // Gives the terminal back as it was; also done on every other way out (terminal_restore).
  void close();

  // panel: what the board panel shows and where F1 and F2 put a vehicle; nullptr for no panel.
  void attach(Machine& machine, PanelFeed* panel) { attachTo(machine, panel); }

  void awaitChange() override;

  // Sends what changed on the screen and the panel, now; reads no input.
  void render();
  // Reads pending input while the key queue has room: keys into the queue, function keys
  // (a sensor pulse on the simulated board), Ctrl-C, resizes. While the queue is full, Ctrl-C
  // comes as the interrupt signal.
  void readInput();

 private:
  void service() override;  // input, the screen
  // A signal (a resize) ends the wait early too; the caller asks again while no key is there.
  void waitForKey(int64_t timeoutMicroseconds) override;
  // Until input, a signal or the time; a terminal that has hung up ends the program.
  Woken awaitTerminal(int64_t timeoutMicroseconds);
  void handle(bool isKeyCode, uint32_t value);
  void startPulse(uint8_t sensorLines);
  void layOut();
  void drawTooSmall();
  bool drawPanel();  // true when it drew

  FILE* input_ = nullptr;
  TerminalScreen screen_;
  BoardPanelView panel_;
  ScreenWindow window_;
  bool layoutDue_ = true;
  bool tooSmall_ = false;
  uint64_t changes_ = 0;          // keys queued and sensor lines set, counted
  bool inputLeftBehind_ = false;  // reading stopped at a full key queue
};
