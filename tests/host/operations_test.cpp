// The operations of realmode.h on a host machine: keys, console text, the diskette services
// without a drive, and which poll passes let the front end wait.
#include <gtest/gtest.h>

#include <string>

#include "realmode/host/devices/simulated_board.h"
#include "realmode/host/devices/virtual_clock.h"
#include "realmode/host/machine/machine.h"
#include "realmode/host/testing/fake_frontend.h"
#include "realmode/realmode.h"

namespace {

// Time passes one step an operation; a key typed at step keyTypedAt arrives then, as the real
// front ends bring typed keys in while the program works. No key read waits here.
class Operations : public ::testing::Test {
 protected:
  Operations() : machine(time, frontend) {
    frontend.onEachCall = [this] {
      if (frontend.calls == keyTypedAt) machine.keys.push('k');
    };
    installMachine(machine);
  }
  VirtualClock time{{1970, 1, 1}, {0, 0, 0}, 0};  // still: no time passes
  FakeFrontend frontend;
  Machine machine;
  int keyTypedAt = 0;  // none
};

TEST_F(Operations, PollAndPeekGiveNoKeyAtOnceWhenNonePending) {
  EXPECT_EQ(pollKey(), noKey);
  EXPECT_EQ(peekKey(), noKey);
}

TEST_F(Operations, PeekedKeyStaysForTheNextRead) {
  machine.keys.push('q');
  machine.keys.push('a');
  EXPECT_EQ(peekKey(), 'q');
  EXPECT_EQ(peekKey(), 'q');
  EXPECT_EQ(pollKey(), 'q');
  EXPECT_EQ(readKeyNoEcho(), 'a');
  EXPECT_EQ(frontend.console, "") << "a key read without echo shows nothing";
}

TEST_F(Operations, FlushDiscardsEveryPendingKey) {
  machine.keys.push('a');
  machine.keys.push('s');
  flushKeys();
  EXPECT_EQ(pollKey(), noKey);
}

TEST_F(Operations, EchoedKeyIsShownAtTheCursor) {
  machine.keys.push('x');
  readKeyEcho();
  EXPECT_EQ(machine.screen.cell(0, 0), 'x');
  EXPECT_EQ(frontend.console, "x");
}

TEST_F(Operations, TextEndsAtTheFirstDollarAndNulShowsBlank) {
  writeText("a\0b$c$");
  EXPECT_EQ(frontend.console, std::string("a\0b", 3));
  EXPECT_EQ(machine.screen.cell(0, 1), ' ');
  EXPECT_EQ(machine.screen.cell(0, 2), 'b');
  EXPECT_EQ(machine.screen.cursor().column, 3);
}

// A program that spins on one operation alone, as a busy wait does, still sees time pass and
// a typed key arrive (and so a Ctrl-C end it).
TEST_F(Operations, ProgramSpinningOnAnyOneOperationSeesAKeyArrive) {
  const struct {
    const char* operation;
    void (*call)();
  } cases[] = {
      {"writeChar", [] { writeChar('a'); }},      {"setCursor", [] { setCursor({1, 1}); }},
      {"readTicks", [] { readTicks(); }},         {"portIn", [] { portIn(0x379); }},
      {"portOut", [] { portOut(0x378, 1); }},     {"peekKey", [] { peekKey(); }},
      {"getSystemTime", [] { getSystemTime(); }},
  };
  constexpr int spinCalls = 100;
  for (const auto& c : cases) {
    keyTypedAt = frontend.calls + spinCalls / 2;
    machine.keys.clear();
    for (int i = 0; i < spinCalls && machine.keys.empty(); ++i) c.call();
    EXPECT_FALSE(machine.keys.empty()) << c.operation;
  }
}

TEST_F(Operations, DiskServicesTimeOutWithoutDrive) {
  uint8_t buffer[1024];
  DiskResult reset = diskReset(0);
  DiskResult read = diskRead(0, 0, 0, 1, 2, buffer);
  EXPECT_TRUE(reset.failed);
  EXPECT_EQ(reset.status, 0x80);
  EXPECT_TRUE(read.failed);
  EXPECT_EQ(read.status, 0x80);
}

constexpr uint16_t boardBase = 0x378;
constexpr uint16_t statusPort = boardBase + board::statusRegister;

struct WaitCase {
  const char* what;
  void (*pass)(Machine&, SimulatedBoard&);  // what happens between two tick reads
  bool waits;
};

void quietPoll() {
  pollKey();
  portIn(statusPort);
}

const WaitCase waitCases[] = {
    {"a poll finds no key and the lines stay", [](Machine&, SimulatedBoard&) { quietPoll(); },
     true},
    {"a poll takes a key",
     [](Machine& m, SimulatedBoard&) {
       m.keys.push('a');
       quietPoll();
     },
     false},
    {"a peek sees a key",
     [](Machine& m, SimulatedBoard&) {
       m.keys.push('q');
       peekKey();
     },
     false},
    {"a key waits unread", [](Machine& m, SimulatedBoard&) { m.keys.push('a'); }, false},
    {"the sensor lines changed",
     [](Machine&, SimulatedBoard& board) {
       board.setSensorLines(1);
       quietPoll();
     },
     false},
    {"a character written", [](Machine&, SimulatedBoard&) { writeChar('7'); }, false},
    {"the cursor moved",
     [](Machine&, SimulatedBoard&) {
       setCursor({3, 4});
     },
     false},
    {"a port written", [](Machine&, SimulatedBoard&) { portOut(boardBase, 0x02); }, false},
    {"the date read", [](Machine&, SimulatedBoard&) { getSystemDate(); }, false},
    {"the keys flushed", [](Machine&, SimulatedBoard&) { flushKeys(); }, false},
};

// Only a pass that could change nothing lets the front end wait until something may.
TEST(IdleOperations, OnlyAPassThatChangedNothingWaits) {
  for (const WaitCase& c : waitCases) {
    VirtualClock time{{1970, 1, 1}, {0, 0, 0}, 0};  // still: no time passes
    FakeFrontend frontend;
    Machine machine(time, frontend);
    SimulatedBoard board;
    machine.ports.attach(boardBase, board::registerCount, board);
    installMachine(machine);
    quietPoll();
    readTicks();  // the first tick read of all is a change
    c.pass(machine, board);
    readTicks();
    EXPECT_EQ(frontend.changeWaits, c.waits ? 1 : 0) << c.what;
  }
}

}  // namespace
