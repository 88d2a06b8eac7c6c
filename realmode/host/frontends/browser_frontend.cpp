#include "realmode/host/frontends/browser_frontend.h"

#include <emscripten.h>

#include <string>

#include "realmode/board_protocol.h"
#include "realmode/host/devices/monotonic_clock.h"
#include "realmode/host/text/cp437.h"
#include "realmode/host/text/host_facts.h"

// The page's side (web/crossing.js), reached through Module.page.
// clang-format off
EM_JS(void, pageWait, (double timeoutMs), {
  Asyncify.handleSleep(function(wakeUp) {
    var timer = 0;
    function done() {
      clearTimeout(timer);
      Module.wakeProgram = null;
      wakeUp();
    }
    // The page's timers take whole milliseconds and drop the fraction: rounded up, the wait
    // never ends before the instant, which would only cost another wait.
    if (timeoutMs >= 0) timer = setTimeout(done, Math.ceil(timeoutMs));
    Module.wakeProgram = done;
  });
});
EM_JS(int, pageNextInput, (), { return Module.page.nextInput(); });
EM_JS(void, pageShowRow, (int row, const char* text), {
  Module.page.showRow(row, UTF8ToString(text));
});
EM_JS(void, pageShowCursor, (int row, int column), { Module.page.showCursor(row, column); });
EM_JS(void, pageShowBoard, (bool nsOpen, bool loOpen, bool infraction, const char* panel), {
  Module.page.showBoard(nsOpen, loOpen, infraction, UTF8ToString(panel));
});
EM_JS(void, pageSample, (double seconds, bool nsOpen, bool loOpen, int waitingLO, int waitingNS), {
  Module.page.sample(seconds, nsOpen, loOpen, waitingLO, waitingNS);
});
// clang-format on

namespace {
// What the page's input codes mean beyond the 256 key codes: a vehicle on a road's sensor.
constexpr int noInput = -1;
constexpr int inputVehicleLO = 256;
constexpr int inputVehicleNS = 257;
constexpr int64_t sampleMicroseconds = microsecondsPerSecond;  // the chart's step
}  // namespace

void BrowserFrontend::attach(Machine& machine, PanelFeed* panel,
                             std::function<int64_t()> elapsedMicroseconds) {
  attachTo(machine, panel);
  elapsed_ = std::move(elapsedMicroseconds);
}

void BrowserFrontend::service() {
  readInput();
  render();
}

void BrowserFrontend::waitForKey(int64_t timeoutMicroseconds) {
  yieldToPage(timeoutMicroseconds);
  service();
}

// Input left waiting on the page by a full key queue is the program's now, without a wait.
void BrowserFrontend::awaitChange() {
  const bool input = readInput();
  render();
  if (input) return;
  yieldToPage(machine_->microsecondsUntilNextChange());
  readInput();
  refresh_.restart(monotonicMicroseconds());
}

void BrowserFrontend::yieldToPage(int64_t timeoutMicroseconds) {
  pageWait(timeoutMicroseconds == never ? -1.0 : static_cast<double>(timeoutMicroseconds) / 1000.0);
}

bool BrowserFrontend::readInput() {
  bool any = false;
  int input;
  while (!machine_->keys.full() && (input = pageNextInput()) != noInput) {
    any = true;
    if (input == inputVehicleLO)
      startPulse(board::sensorsVehicleLO);
    else if (input == inputVehicleNS)
      startPulse(board::sensorsVehicleNS);
    else
      machine_->keys.push(static_cast<uint8_t>(input));
  }
  return any;
}

void BrowserFrontend::startPulse(uint8_t sensorLines) {
  if (feed_) feed_->pulse(sensorLines);
}

void BrowserFrontend::render() {
  bool rowChanged[TextScreen::rows] = {};
  cells_.update(machine_->screen, [&rowChanged](int row, int, uint8_t) { rowChanged[row] = true; });
  for (int row = 0; row < TextScreen::rows; ++row) {
    if (!rowChanged[row]) continue;
    std::string text;
    for (int column = 0; column < TextScreen::columns; ++column)
      appendUtf8(text, machine_->screen.cell(row, column));
    pageShowRow(row, text.c_str());
  }
  ScreenPos cursor = machine_->screen.cursor();
  if (!cursorSent_ || cursor.row != cursorShown_.row || cursor.column != cursorShown_.column) {
    cursorSent_ = true;
    cursorShown_ = cursor;
    pageShowCursor(cursor.row, cursor.column);
  }
  sendBoard();
  sendSample();
}

// The board's lines of the terminal's panel, then the lab's after a blank line, when anything
// they show changed. The page's panel flows: the blank lines that keep the terminal's columns
// their height are left out.
void BrowserFrontend::sendBoard() {
  if (feed_ == nullptr) return;
  PanelReadout now = feed_->readout();
  if (boardSent_ && now == sent_) return;
  boardSent_ = true;
  sent_ = now;
  std::string text;
  for (const PanelLine& line : panelLines(now.board, now.program))
    if (!line.text.empty()) text += line.text + "\n";
  for (const PanelLine& line : labPanelLines(now.lab)) text += "\n" + line.text;
  const uint8_t data = now.board.data;
  pageShowBoard((data & board::lampNSOpen) != 0, (data & board::lampLOOpen) != 0,
                (data & board::lampInfraction) != 0, text.c_str());
}

// During a run, once a second of the PC's time: the lamps and the queues, for the chart.
void BrowserFrontend::sendSample() {
  if (feed_ == nullptr) return;
  int64_t now = elapsed_();
  if (now < nextSampleAt_) return;
  PanelReadout readout = feed_->readout();
  if (!readout.program.running) return;
  nextSampleAt_ = now + sampleMicroseconds;
  const uint8_t data = readout.board.data;
  pageSample(static_cast<double>(now) / microsecondsPerSecond, (data & board::lampNSOpen) != 0,
             (data & board::lampLOOpen) != 0, static_cast<int>(readout.lab.waiting[trafficLO]),
             static_cast<int>(readout.lab.waiting[trafficNS]));
}
