// Bytes sent to the terminal per second of a steady phase with no vehicles: crossing runs on
// virtual time (the scripted machine), and the terminal front end renders the virtual PC to a
// pseudo-terminal as it does on real time: before every idle wait, and every 10 ms of virtual
// time while the program works; the bytes arriving at the master are counted second by second.
#include <stdio.h>

#include <algorithm>
#include <map>

#include "realmode/host/rig/board_watch.h"
#include "realmode/host/testing/fake_frontend.h"
#include "realmode/host/testing/pty_terminal.h"
#include "realmode/host/testing/scripted_machine.h"

namespace {
constexpr int64_t runLength = seconds(30);  // road LO's first phase lasts 30 seconds
constexpr int64_t steadyFrom = seconds(3);  // after the picture has been drawn
constexpr int64_t steadyTo = seconds(29);
}  // namespace

int main() {
  PtyTerminal terminal(25, 112);
  ScriptedMachine scripted;
  // Forwards to the scripted machine; renders before every idle wait and every refresh period
  // of its virtual time.
  std::map<int64_t, size_t> bytesBySecond;
  auto render = [&] {
    int64_t now = scripted.clock().elapsed();
    terminal.frontend.render();
    bytesBySecond[now / seconds(1)] += terminal.drain();
  };
  int64_t nextRender = 0;
  FakeFrontend rendering;
  rendering.onEachCall = [&] {
    scripted.onCall();
    int64_t now = scripted.clock().elapsed();
    if (now < nextRender) return;
    nextRender = now + TerminalFrontend::refreshMicroseconds;
    render();
  };
  rendering.onAwaitKey = [&] {
    render();
    scripted.awaitKey();
  };
  rendering.onAwaitChange = [&] {
    render();
    scripted.awaitChange();
  };
  rendering.onConsole = [&](uint8_t character) { scripted.onConsoleOutput(character); };
  rendering.onExit = [&](uint8_t exitCode) { scripted.exitProgram(exitCode); };
  scripted.machine().frontend = &rendering;
  BoardWatch watch(scripted.machine(),
                   PanelBoard{&scripted.boardAt(parallel_ports::lpt1), parallel_ports::lpt1,
                              &scripted.boardAt(parallel_ports::lpt1), ""},
                   LabReadout{});
  terminal.frontend.attach(scripted.machine(), &watch);
  scripted.typeAt(0, "1");
  scripted.run(runLength);

  size_t total = 0, most = 0;
  int64_t count = 0;
  for (auto [second, bytes] : bytesBySecond) {
    if (second < steadyFrom / seconds(1) || second >= steadyTo / seconds(1)) continue;
    total += bytes;
    most = std::max(most, bytes);
    ++count;
  }
  printf(
      "terminal 112x25, refresh before every idle wait and every 10 ms of virtual time while\n"
      "the program works, road LO's first phase\n");
  printf("first second (banner, menu, picture, panel): %zu bytes\n", bytesBySecond[0]);
  printf("steady phase, seconds %lld to %lld: %.1f bytes per second on average, %zu at most\n",
         static_cast<long long>(steadyFrom / seconds(1)),
         static_cast<long long>(steadyTo / seconds(1)) - 1, double(total) / double(count), most);
  return 0;
}
