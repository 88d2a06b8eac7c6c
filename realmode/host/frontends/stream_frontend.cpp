#include "realmode/host/frontends/stream_frontend.h"

#include <errno.h>
#include <stdio.h>
#include <string.h>
#include <unistd.h>

#include <utility>

#include "realmode/console_codes.h"
#include "realmode/host/frontends/idle_wait.h"
#include "realmode/host/frontends/key_characters.h"
#include "realmode/host/frontends/terminal_restore.h"
#include "realmode/host/machine/program_exit.h"
#include "realmode/host/text/message_text.h"
#include "realmode/host/text/standard_streams.h"
#include "realmode/host/text/translate.h"
#include "realmode/host/text/write_all.h"

namespace {
constexpr size_t outputChunkBytes = 4096;
constexpr size_t keyBytesAtMost = 16;  // the longest key sequences of terminals are about 7
}  // namespace

StreamFrontend::StreamFrontend(std::string programName, int inputFd, int outputFd)
    : programName_(std::move(programName)),
      inputFd_(inputFd),
      outputFd_(outputFd),
      outputIsTerminal_(isatty(outputFd) != 0) {
  terminal_restore::installSignalHandlers();
}

StreamFrontend::~StreamFrontend() { terminal_restore::restore(); }

void StreamFrontend::onConsoleOutput(uint8_t character) {
  appendConsoleText(pending_, character,
                    outputIsTerminal_ ? ConsoleTextFor::terminal : ConsoleTextFor::text);
  if (pending_.size() >= outputChunkBytes && !flush()) exitProgram(outputFailedExitStatus);
}

bool StreamFrontend::flush() {
  // After a failure nothing more is written, so the first errno survives for the message in
  // finish.
  if (writeError_ == 0) writeError_ = writeAll(outputFd_, pending_.data(), pending_.size());
  pending_.clear();
  return writeError_ == 0;
}

void StreamFrontend::awaitKey() {
  // The prompt stands before the wait; with no output to show it, there is nothing to wait for.
  if (!flush()) exitProgram(outputFailedExitStatus);
  uint8_t key = readKey();
  // The same byte from a pipe or a file is queued like any other.
  if (key == console::ctrlC && isatty(inputFd_)) exitProgram(interruptedExitStatus);
  currentMachine().keys.push(key);
}

void StreamFrontend::awaitChange() {
  flush();  // what the program wrote is out before the wait
  awaitInput(-1, currentMachine().microsecondsUntilNextChange());
}

uint8_t StreamFrontend::readKey() {
  if (inputEnded_) return endOfInputKey;
  if (isatty(inputFd_)) return outputIsTerminal_ ? readTerminalKey() : endOfInputKey;
  uint8_t byte;
  for (;;) {
    ssize_t n = read(inputFd_, &byte, 1);
    if (n == 1) return byte;
    if (n < 0 && errno == EINTR) continue;
    inputEnded_ = true;  // end of input, a closed descriptor or a read error
    return endOfInputKey;
  }
}

uint8_t StreamFrontend::readTerminalKey() {
  if (!terminal_restore::save(inputFd_)) {
    inputEnded_ = true;
    return endOfInputKey;
  }
  terminal_restore::enterRawMode(inputFd_);
  // A terminal sends each key's bytes at once, so one read takes the whole key.
  char bytes[keyBytesAtMost];
  ssize_t n;
  do {
    n = read(inputFd_, bytes, sizeof bytes);
  } while (n < 0 && errno == EINTR);
  // Restoring with a flush drops what a longer key left behind.
  terminal_restore::restore();
  if (n <= 0) {
    inputEnded_ = true;
    return endOfInputKey;
  }
  uint32_t character;
  uint8_t code;
  if (decodeKeyBytes(bytes, static_cast<size_t>(n), character) && keyCharacterCode(character, code))
    return code;
  return endOfInputKey;  // a key that is no character: it serves, and its echo shows nothing
}

void StreamFrontend::exitProgram(uint8_t exitCode) { throw ProgramExit{exitCode}; }

int StreamFrontend::finish(int status) {
  terminal_restore::restore();
  if (!flush()) {
    writeToStandardError(programName_ + ": " +
                         formatted(_("cannot write the output: %s"), strerror(writeError_)) + "\n");
    return outputFailedExitStatus;
  }
  return status;
}
