// Bytes sent to the terminal per second of a steady phase with no vehicles: crossing runs on
// virtual time (the scripted machine), and the terminal front end renders the virtual PC to a
// pseudo-terminal every 10 ms of virtual time; the bytes arriving at the master are counted
// second by second.
#include <stdio.h>

#include <algorithm>
#include <map>

#include "realmode/host/testing/pty_terminal.h"
#include "realmode/host/testing/scripted_machine.h"

namespace {
constexpr int64_t runLength = seconds(30);  // road LO's first phase lasts 30 seconds
constexpr int64_t steadyFrom = seconds(3);  // after the picture has been drawn
constexpr int64_t steadyTo = seconds(29);

// Forwards to the scripted machine and renders every refresh period of its virtual time.
class RenderingFrontend : public Frontend {
 public:
  RenderingFrontend(ScriptedMachine& scripted, PtyTerminal& terminal)
      : scripted_(scripted), terminal_(terminal) {}

  void onCall() override {
    scripted_.onCall();
    int64_t now = scripted_.clock().elapsed();
    if (now < nextRender_) return;
    nextRender_ = now + TerminalFrontend::refreshMicroseconds;
    render(now);
  }
  void awaitKey() override {
    render(scripted_.clock().elapsed());
    scripted_.awaitKey();
  }
  void onConsoleOutput(uint8_t character) override { scripted_.onConsoleOutput(character); }
  [[noreturn]] void exitProgram(uint8_t exitCode) override {
    scripted_.exitProgram(exitCode);
    __builtin_unreachable();  // the scripted machine's exitProgram does not return
  }

  std::map<int64_t, size_t> bytesBySecond;

 private:
  void render(int64_t now) {
    terminal_.frontend.render();
    bytesBySecond[now / seconds(1)] += terminal_.drain();
  }

  ScriptedMachine& scripted_;
  PtyTerminal& terminal_;
  int64_t nextRender_ = 0;
};
}  // namespace

int main() {
  PtyTerminal terminal(25, 112);
  ScriptedMachine scripted;
  RenderingFrontend rendering(scripted, terminal);
  scripted.machine().frontend = &rendering;
  terminal.frontend.attach(scripted.machine(),
                           PanelBoard{&scripted.boardAt(parallel_ports::lpt1), parallel_ports::lpt1,
                                      &scripted.boardAt(parallel_ports::lpt1), ""});
  scripted.typeAt(0, "1");
  scripted.run(runLength);

  size_t total = 0, most = 0;
  int64_t count = 0;
  for (auto [second, bytes] : rendering.bytesBySecond) {
    if (second < steadyFrom / seconds(1) || second >= steadyTo / seconds(1)) continue;
    total += bytes;
    most = std::max(most, bytes);
    ++count;
  }
  printf("terminal 112x25, refresh every 10 ms of virtual time, road LO's first phase\n");
  printf("first second (banner, menu, picture, panel): %zu bytes\n", rendering.bytesBySecond[0]);
  printf("steady phase, seconds %lld to %lld: %.1f bytes per second on average, %zu at most\n",
         static_cast<long long>(steadyFrom / seconds(1)),
         static_cast<long long>(steadyTo / seconds(1)) - 1, double(total) / double(count), most);
  return 0;
}
