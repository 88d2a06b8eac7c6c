// The front ends take input only while the 15-key queue has room: the rest waits in the pipe
// or the terminal, in order, and nothing is lost; Ctrl-C on a terminal still ends the program
// at once when the queue is full.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <pty.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "realmode/host/frontends/pipe_frontend.h"
#include "realmode/host/frontends/terminal_frontend.h"
#include "realmode/host/frontends/terminal_restore.h"
#include "realmode/host/machine/program_exit.h"
#include "realmode/host/testing/pty_terminal.h"
#include "tests/support/child_process.h"

namespace {

constexpr size_t queueSize = KeyQueue::capacity;
constexpr auto childLimit = std::chrono::seconds(20);
constexpr auto inputLimit = std::chrono::seconds(30);  // only ends a test whose input never comes

uint8_t byteAt(size_t index) { return static_cast<uint8_t>('A' + index % 26); }

std::vector<uint8_t> takeAll(KeyQueue& keys) {
  std::vector<uint8_t> taken;
  while (!keys.empty()) taken.push_back(keys.take());
  return taken;
}

std::vector<uint8_t> expectedFrom(size_t first, size_t count) {
  std::vector<uint8_t> bytes;
  for (size_t i = first; i < first + count; ++i) bytes.push_back(byteAt(i));
  return bytes;
}

// A writer that goes on writing for as long as the test reads: far more than the queue holds.
TEST(BoundedInput, APipeWriterThatNeverStopsFillsTheQueueAndWaitsInThePipe) {
  int pipeFds[2];
  ASSERT_EQ(pipe(pipeFds), 0);
  const size_t total = 1 << 20;
  std::thread writer([fd = pipeFds[1], total] {
    std::vector<uint8_t> chunk(4096);
    for (size_t sent = 0; sent < total; sent += chunk.size()) {
      for (size_t i = 0; i < chunk.size(); ++i) chunk[i] = byteAt(sent + i);
      if (write(fd, chunk.data(), chunk.size()) != static_cast<ssize_t>(chunk.size())) break;
    }
    close(fd);
  });
  {
    int output = open("/dev/null", O_WRONLY);
    HostTimeSource time;
    PipeFrontend frontend(pipeFds[0], output, true);
    Machine machine(time, frontend);
    frontend.attach(machine);
    frontend.awaitKey();
    ASSERT_TRUE(machine.keys.full());
    EXPECT_EQ(takeAll(machine.keys), expectedFrom(0, queueSize)) << "a waiting key read";
    frontend.awaitChange();
    ASSERT_TRUE(machine.keys.full());
    EXPECT_EQ(takeAll(machine.keys), expectedFrom(queueSize, queueSize))
        << "a wait of a program that only polls: the next keys, none lost";
    close(output);
  }
  std::vector<uint8_t> rest(4096);
  while (read(pipeFds[0], rest.data(), rest.size()) > 0) {
  }
  writer.join();
  close(pipeFds[0]);
}

TEST(BoundedInput, KeysTypedWhileTheQueueIsFullArriveOnceItHasRoom) {
  PtyTerminal pty(25, 80);
  HostTimeSource time;
  Machine machine(time, pty.frontend);
  pty.frontend.attach(machine, nullptr);
  for (size_t i = 0; i < queueSize; ++i) machine.keys.push('0');
  pty.type("ab");
  ASSERT_TRUE(pty.awaitTyped(2)) << "the keys never reached the front end's side";
  pty.frontend.readInput();  // the queue is full: they must stay in the terminal
  machine.keys.take();
  machine.keys.take();
  // The typed keys reach the front end a moment after they are written to the master.
  const auto giveUpAt = std::chrono::steady_clock::now() + inputLimit;
  while (!machine.keys.full() && std::chrono::steady_clock::now() < giveUpAt)
    pty.frontend.awaitChange();
  std::vector<uint8_t> keys = takeAll(machine.keys);
  ASSERT_EQ(keys.size(), queueSize);
  EXPECT_EQ(keys[queueSize - 2], 'a');
  EXPECT_EQ(keys[queueSize - 1], 'b');
}

// In a child whose controlling terminal is the pseudo-terminal: the front end on it, a full
// queue, and a program that goes on working without taking keys.
[[noreturn]] void runWithAFullQueue(const char* slaveName, int readyFd) {
  setsid();
  int slave = open(slaveName, O_RDWR);
  ioctl(slave, TIOCSCTTY, 0);
  FILE* input = fdopen(slave, "r");
  FILE* output = fdopen(dup(slave), "w");
  TerminalFrontend frontend;
  HostTimeSource time;
  Machine machine(time, frontend);
  frontend.attach(machine, nullptr);
  std::string error;
  if (!frontend.open(input, output, "xterm", error)) _exit(2);
  try {
    while (machine.keys.push('a')) {
    }
    frontend.readInput();
    if (write(readyFd, "r", 1) != 1) _exit(3);
    for (;;) {
      frontend.onCall();
      usleep(1000);
    }
  } catch (const ProgramExit& exit) {
    frontend.close();
    _exit(exit.status);
  }
}

TEST(BoundedInput, CtrlCWithAFullQueueEndsTheProgramAtOnceWith130) {
  int master, slave;
  ASSERT_EQ(openpty(&master, &slave, nullptr, nullptr, nullptr), 0);
  std::string slaveName = ttyname(slave);
  termios before;
  tcgetattr(master, &before);
  int ready[2];
  ASSERT_EQ(pipe(ready), 0);
  pid_t child = fork();
  if (child == 0) {
    close(master);
    close(ready[0]);
    close(slave);
    runWithAFullQueue(slaveName.c_str(), ready[1]);
  }
  close(ready[1]);
  char byte;
  ASSERT_EQ(read(ready[0], &byte, 1), 1) << "the child did not get ready";
  ASSERT_EQ(write(master, "xy\x03", 3), 3);
  ChildEnd end = waitForChild(child, childLimit);
  ASSERT_FALSE(end.timedOut) << "Ctrl-C did not end the program";
  ASSERT_TRUE(WIFEXITED(end.status));
  EXPECT_EQ(WEXITSTATUS(end.status), interruptedExitStatus);
  termios after;
  tcgetattr(master, &after);
  EXPECT_EQ(after.c_lflag, before.c_lflag) << "the terminal's modes are back";
  close(ready[0]);
  close(slave);
  close(master);
}

}  // namespace
