/*
 * Connects the program's console to two file descriptors. Output gathers in pending_ and is
 * written when a chunk is full, before a wait for a key, and at exit. Keys come one byte at a
 * time, from a terminal held in raw mode only for the length of the read, or straight from other
 * input. The saved terminal settings are file-level data so that the signal handler can restore
 * them too.
 */
#include "realmode/host/stream_frontend.h"

#include <errno.h>
#include <signal.h>
#include <stdio.h>
#include <string.h>
#include <unistd.h>

#include <cstdlib>
#include <iterator>
#include <utility>

namespace {
constexpr size_t outputChunkBytes = 4096;
constexpr int restoredSignals[] = {SIGINT, SIGTERM, SIGHUP, SIGQUIT};

// What the signal handler needs: plain data, set before the handler can run.
volatile sig_atomic_t terminalIsRaw = 0;
int terminalFd = -1;
termios savedTerminal;
struct sigaction previousActions[sizeof(restoredSignals) / sizeof(restoredSignals[0])];

void putTerminalBack() {
  if (terminalIsRaw) tcsetattr(terminalFd, TCSAFLUSH, &savedTerminal);
  terminalIsRaw = 0;
}

void onSignal(int signal) {
  putTerminalBack();
  if (signal == SIGINT) _exit(StreamFrontend::interruptExitStatus);
  ::signal(signal, SIG_DFL);
  // The signal is blocked while its handler runs, so it takes effect on return and ends the
  // process by its default action.
  raise(signal);
}
}  // namespace

StreamFrontend::StreamFrontend(std::string programName, int inputFd, int outputFd)
    : programName_(std::move(programName)), inputFd_(inputFd), outputFd_(outputFd) {
  struct sigaction action {};
  action.sa_handler = onSignal;
  sigemptyset(&action.sa_mask);
  for (size_t i = 0; i < std::size(restoredSignals); ++i)
    sigaction(restoredSignals[i], &action, &previousActions[i]);
}

StreamFrontend::~StreamFrontend() {
  putTerminalBack();
  for (size_t i = 0; i < std::size(restoredSignals); ++i)
    sigaction(restoredSignals[i], &previousActions[i], nullptr);
}

void StreamFrontend::onConsoleOutput(uint8_t character) {
  pending_ += static_cast<char>(character);
  if (pending_.size() >= outputChunkBytes) flush();
}

bool StreamFrontend::flush() {
  size_t done = 0;
  // A write may take only part of the bytes, so done advances by n. An error stays in writeError_:
  // later flushes drop their text unwritten, and exitProgram reports it.
  while (done < pending_.size() && writeError_ == 0) {
    ssize_t n = write(outputFd_, pending_.data() + done, pending_.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) writeError_ = errno;
    if (n > 0) done += static_cast<size_t>(n);
  }
  pending_.clear();
  return writeError_ == 0;
}

void StreamFrontend::awaitKey() {
  flush();  // the prompt stands before the wait
  uint8_t key = readKey();
  // The same byte from a pipe or file is no interrupt and goes to the program as a key.
  if (key == interruptKey && isatty(inputFd_)) exitProgram(interruptExitStatus);
  currentMachine().keys.push(key);
}

uint8_t StreamFrontend::readKey() {
  if (inputEnded_) return endOfInputKey;
  if (isatty(inputFd_)) return readTerminalKey();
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
  termios raw;
  if (tcgetattr(inputFd_, &raw) != 0) {
    inputEnded_ = true;
    return endOfInputKey;
  }
  savedTerminal = raw;
  terminalFd = inputFd_;
  // One byte at a time, no echo, no line editing, and Ctrl-C as a byte rather than a signal.
  raw.c_lflag &= ~(ICANON | ECHO | ISIG | IEXTEN);
  // Without ICRNL, Enter arrives as carriage return (13) instead of line feed (10).
  raw.c_iflag &= ~(ICRNL | INLCR | IGNCR | IXON);
  raw.c_cc[VMIN] = 1;
  raw.c_cc[VTIME] = 0;
  // Set after the settings are saved but before the mode changes, so a signal between the two
  // lines still restores the terminal.
  terminalIsRaw = 1;
  tcsetattr(inputFd_, TCSANOW, &raw);

  uint8_t byte = endOfInputKey;
  ssize_t n;
  do {
    n = read(inputFd_, &byte, 1);
  } while (n < 0 && errno == EINTR);
  if (n != 1) inputEnded_ = true;
  // Restoring with a flush drops what a multi-byte key (a cursor key) left behind.
  putTerminalBack();
  return n == 1 ? byte : endOfInputKey;
}

void StreamFrontend::exitProgram(uint8_t exitCode) {
  // std::exit does not destroy automatic objects, so the terminal and the pending output are
  // settled here.
  putTerminalBack();
  if (!flush()) {
    fprintf(stderr, "%s: cannot write the output: %s\n", programName_.c_str(),
            strerror(writeError_));
    exitCode = outputFailedExitStatus;
  }
  std::exit(exitCode);
}
