// The front end off a terminal (standard input or output is a pipe or a file): keys come from
// standard input as bytes, read whenever they are there and the key queue has room, also
// while the program polls (the rest waits in the pipe); while the program only polls, the
// front end blocks until the next tick, input, or a device's sampling interval. The
// console's output goes to standard output as UTF-8 text, or, with finalScreen, only the last
// screen at the end, as 25 lines of UTF-8 text. Neither carries terminal control sequences.
// Once the input has ended and the program has taken every key of it, the program ends: a
// run that no key can quit would otherwise go on for ever. Output that cannot be written (a
// closed descriptor, a full disk, a broken pipe) ends the program at once, and finish reports
// it with outputFailedExitStatus.
#pragma once

#include <stdint.h>

#include <string>

#include "realmode/host/frontends/call_throttle.h"
#include "realmode/host/machine/machine.h"
#include "realmode/host/text/host_facts.h"

class PipeFrontend : public Frontend {
 public:
  // A terminal on inputFd is put in raw mode (restored on every way out).
  PipeFrontend(int inputFd, int outputFd, bool finalScreen);
  void attach(Machine& machine) { machine_ = &machine; }
  // After the program has ended with status: the final screen when asked for, output written
  // out, the terminal restored. Returns the exit status (changed when the output failed).
  int finish(int status);

  void onCall() override {
    int64_t now;
    if (inputCheck_.due(now)) checkInput();
  }
  void awaitKey() override;
  void awaitChange() override;
  void onConsoleOutput(uint8_t character) override;
  [[noreturn]] void exitProgram(uint8_t exitCode) override;

 private:
  static constexpr int64_t inputCheckMicroseconds = 10000;

  void checkInput();
  void readInput(int64_t timeoutMicroseconds);
  void endIfInputUsedUp();
  bool write(const std::string& bytes);
  void writeOrEnd();

  Machine* machine_ = nullptr;
  int inputFd_;
  int outputFd_;
  bool finalScreen_;
  bool inputIsTerminal_ = false;
  bool inputEnded_ = false;
  int writeError_ = 0;
  CallThrottle inputCheck_{inputCheckMicroseconds};
  std::string pending_;
};
