// A virtual PC for tests and benchmarks, on virtual time (see virtual_clock.h): keys and sensor
// lines change at scheduled instants, and the run records the port writes, the console output
// and snapshots of the screen. When the program only waits (a poll pass that changed nothing),
// virtual time jumps to the next instant at which anything can change: the machine's next
// change (a tick, a device's scheduled change such as the end of a board's sensor pulse), the
// next scheduled key, sensor value or snapshot. Instants are microseconds since the start of the
// run.
#pragma once

#include <stdint.h>

#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "realmode/host/devices/screen_snapshot.h"
#include "realmode/host/devices/simulated_board.h"
#include "realmode/host/devices/virtual_clock.h"
#include "realmode/host/machine/machine.h"
#include "realmode/host/text/host_facts.h"
#include "realmode/parallel_ports.h"

class PortTrace;

constexpr int64_t milliseconds(int64_t n) { return n * microsecondsPerMillisecond; }
constexpr int64_t seconds(int64_t n) { return n * microsecondsPerSecond; }

struct PortWrite {
  int64_t at;  // microseconds since the start of the run
  uint16_t port;
  uint8_t value;
  bool operator==(const PortWrite& other) const = default;
};

enum class Ending {
  terminated,   // the program called terminate
  awaitingKey,  // the program waits for a key and no more keys are scheduled
  timeLimit,    // the run reached its limit
};

struct RunResult {
  Ending ending;
  uint8_t exitCode;  // when terminated
  int64_t endedAt;
  int64_t operations;  // platform operations that the program called
  std::vector<PortWrite> portWrites;
  std::map<int64_t, ScreenSnapshot> snapshots;  // by the instant asked for
  ScreenSnapshot finalScreen;
  std::string console;  // every byte that the console showed, in order
};

class ScriptedMachine : public Frontend {
 public:
  // The clock starts at date and time; every operation takes microsecondsPerCall.
  explicit ScriptedMachine(SystemDate date = {2026, 12, 22}, SystemTime time = {10, 0, 0},
                           int64_t microsecondsPerCall = 10);
  ~ScriptedMachine() override;

  // Each byte a key, typed at that instant; keys that find the key queue full wait, in order,
  // until it has room, as input in a pipe does.
  void typeAt(int64_t at, const std::string& keys);
  void sensorsAt(int64_t at, uint8_t lines, uint16_t boardBase = parallel_ports::lpt1);
  // A vehicle passes over a sensor at that instant: the board's half-second pulse, which the
  // board itself ends (SimulatedBoard::pulse).
  void pulseAt(int64_t at, uint8_t lines, uint16_t boardBase = parallel_ports::lpt1);
  void snapshotAt(int64_t at);

  // The board at base, on virtual time; the one at LPT1 is there from the start of the run.
  SimulatedBoard& boardAt(uint16_t base);
  // The trace watches the boards and the keys that the program polls for. Before the first
  // boardAt and sensorsAt.
  void traceBoards(PortTrace& trace);
  Machine& machine() { return machine_; }
  VirtualClock& clock() { return clock_; }

  // Runs the program (programMain unless another is given, such as a .COM file under a CPU
  // emulator) until it terminates, waits for a key that will never come, or reaches the
  // limit. Each machine runs once.
  RunResult run(int64_t limit, const std::function<void()>& program = programMain);

  void onCall() override;
  void awaitKey() override;
  void awaitChange() override;
  void onConsoleOutput(uint8_t character) override {
    result_.console += static_cast<char>(character);
  }
  [[noreturn]] void exitProgram(uint8_t exitCode) override;

 private:
  struct Event {
    int64_t at;
    enum Kind { key, sensors, pulse, snapshot } kind;
    uint8_t value;
    uint16_t boardBase;
  };
  void schedule(Event event);
  void applyDueEvents();
  void typeIntoQueue();
  [[noreturn]] void stop(Ending ending);

  VirtualClock clock_;
  int64_t limit_ = 0;
  int64_t nextStop_ = 0;  // the earlier of the next event and the limit
  std::vector<Event> events_;
  size_t nextEvent_ = 0;
  std::deque<uint8_t> typedAhead_;  // typed while the key queue was full
  std::map<uint16_t, std::unique_ptr<SimulatedBoard>> boards_;
  PortTrace* trace_ = nullptr;
  Machine machine_;
  RunResult result_{};
};
