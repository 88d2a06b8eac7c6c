#include "realmode/host/frontends/pipe_frontend.h"

#include <errno.h>
#include <stdio.h>
#include <string.h>
#include <termios.h>
#include <unistd.h>

#include "realmode/console_codes.h"
#include "realmode/host/devices/monotonic_clock.h"
#include "realmode/host/devices/screen_snapshot.h"
#include "realmode/host/frontends/console_text.h"
#include "realmode/host/frontends/idle_wait.h"
#include "realmode/host/frontends/terminal_restore.h"
#include "realmode/host/machine/program_exit.h"
#include "realmode/host/text/host_facts.h"
#include "realmode/host/text/message_text.h"
#include "realmode/host/text/standard_streams.h"
#include "realmode/host/text/translate.h"
#include "realmode/host/text/write_all.h"

namespace {
constexpr size_t outputChunkBytes = 4096;
}  // namespace

PipeFrontend::PipeFrontend(int inputFd, int outputFd, bool finalScreen)
    : inputFd_(inputFd), outputFd_(outputFd), finalScreen_(finalScreen) {
  terminal_restore::installSignalHandlers();
  wakeOnTime();
  inputIsTerminal_ = terminal_restore::save(inputFd);
  if (inputIsTerminal_) terminal_restore::enterRawMode(inputFd);
}

void PipeFrontend::checkInput() {
  readInput(0);
  endIfInputUsedUp();
}

void PipeFrontend::awaitKey() {
  writeOrEnd();  // the prompt stands before the wait
  readInput(never);
  inputCheck_.restart(monotonicMicroseconds());
  endIfInputUsedUp();
}

void PipeFrontend::awaitChange() {
  write("");  // what the program wrote is out before the wait
  readInput(machine_->microsecondsUntilNextChange());
  inputCheck_.restart(monotonicMicroseconds());
  endIfInputUsedUp();
}

// Input waits in the pipe while the key queue is full; timeoutMicroseconds bounds the wait
// for input to come (0: none, never: no limit), and ends at the first input read.
void PipeFrontend::readInput(int64_t timeoutMicroseconds) {
  for (int64_t timeout = timeoutMicroseconds; !inputEnded_ && !machine_->keys.full(); timeout = 0) {
    Woken woken = awaitInput(inputFd_, timeout);
    if (woken == Woken::time || woken == Woken::signal) break;
    uint8_t bytes[KeyQueue::capacity];
    ssize_t n = read(inputFd_, bytes, machine_->keys.room());
    if (n < 0 && errno == EINTR) break;
    if (n <= 0) {
      inputEnded_ = true;  // end of input, a closed descriptor or a read error
      break;
    }
    for (ssize_t i = 0; i < n; ++i) {
      if (bytes[i] == console::ctrlC && inputIsTerminal_) throw ProgramExit{interruptedExitStatus};
      machine_->keys.push(bytes[i]);
    }
  }
  terminal_restore::interruptWithSignal(machine_->keys.full());
}

void PipeFrontend::endIfInputUsedUp() {
  if (!inputEnded_ || !machine_->keys.empty()) return;
  writeToStandardError(std::string("crossing: ") +
                       _("end of input: every key has been used, so the program ends") + "\n");
  throw ProgramExit{inputEndedExitStatus};
}

void PipeFrontend::onConsoleOutput(uint8_t character) {
  if (finalScreen_) return;
  appendConsoleText(pending_, character, ConsoleTextFor::text);
  if (pending_.size() >= outputChunkBytes) writeOrEnd();
}

// Output that nobody can see is no reason to go on: finish reports it.
void PipeFrontend::writeOrEnd() {
  if (!write("")) throw ProgramExit{outputFailedExitStatus};
}

bool PipeFrontend::write(const std::string& bytes) {
  pending_ += bytes;
  if (writeError_ == 0) writeError_ = writeAll(outputFd_, pending_.data(), pending_.size());
  pending_.clear();
  return writeError_ == 0;
}

void PipeFrontend::exitProgram(uint8_t exitCode) { throw ProgramExit{exitCode}; }

int PipeFrontend::finish(int status) {
  terminal_restore::restore();
  if (finalScreen_ && machine_) pending_ = snapshotOf(machine_->screen).utf8();
  if (!write("")) {
    writeToStandardError(
        "crossing: " + formatted(_("cannot write the output: %s"), strerror(writeError_)) + "\n");
    return outputFailedExitStatus;
  }
  return status;
}
