// The operations of realmode.h on a host machine: keys, console text and the diskette
// services without a drive.
#include <gtest/gtest.h>

#include <string>

#include "realmode/host/devices/virtual_clock.h"
#include "realmode/host/machine.h"
#include "realmode/realmode.h"

namespace {

class QuietFrontend : public Frontend {
 public:
  void onCall() override { ++calls; }
  void awaitKey() override { ADD_FAILURE() << "no key read should wait here"; }
  void onConsoleOutput(uint8_t c) override { console += static_cast<char>(c); }
  [[noreturn]] void exitProgram(uint8_t) override { throw 0; }
  int calls = 0;
  std::string console;
};

class Operations : public ::testing::Test {
 protected:
  Operations() : machine(time, frontend) { installMachine(machine); }
  VirtualClock time{{1970, 1, 1}, {0, 0, 0}, 0};  // still: no time passes
  QuietFrontend frontend;
  Machine machine;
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

TEST_F(Operations, EveryOperationPassesTheFrontend) {
  writeChar('a');
  setCursor({1, 1});
  readTicks();
  portOut(0x378, 1);
  portIn(0x379);
  EXPECT_EQ(frontend.calls, 5);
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

}  // namespace
