// The front end in a web page: the program's 80x25 screen, the board and the lab's queues go to
// the page's script as they change; keys and the page's vehicle buttons come from it. The page
// is one thread, so the program cannot block: where the terminal front end blocks in ppoll,
// this one returns to the page (emscripten's Asyncify unwinds the program's stack) until the
// next tick, a key, the end of a sensor pulse or a device's sampling interval, and the program
// goes on from where it stood.
#pragma once

#include <stdint.h>

#include <functional>

#include "realmode/host/frontends/board_panel.h"
#include "realmode/host/frontends/cell_cache.h"
#include "realmode/host/frontends/real_time_frontend.h"

class BrowserFrontend final : public RealTimeFrontend {
 public:
  // panel: the board and the lab the page shows, where its vehicle buttons put a vehicle;
  // nullptr for none. elapsedMicroseconds: the PC's time since start, for the chart's samples.
  void attach(Machine& machine, PanelFeed* panel, std::function<int64_t()> elapsedMicroseconds);

  void awaitChange() override;

  // Sends the page what changed: screen rows, the cursor, the board, a sample for the chart.
  void render();

 private:
  void service() override;  // input, the page
  void waitForKey(int64_t timeoutMicroseconds) override;
  bool readInput();  // true when it took any
  void startPulse(uint8_t sensorLines);
  // Returns to the page until timeoutMicroseconds pass (never: no limit) or the page has
  // input for the program.
  void yieldToPage(int64_t timeoutMicroseconds);
  void sendBoard();
  void sendSample();

  std::function<int64_t()> elapsed_;
  CellCache cells_;
  bool cursorSent_ = false;
  ScreenPos cursorShown_{};
  bool boardSent_ = false;
  PanelReadout sent_{};
  int64_t nextSampleAt_ = 0;
};
