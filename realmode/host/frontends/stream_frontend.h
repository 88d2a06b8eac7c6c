// The front end for programs that write in sequence and position no cursor: the console's
// output goes to an output stream as text (console_text.h: code page 437 glyphs in UTF-8,
// lines ending in a line feed alone off a terminal), readable in a terminal and usable in a
// pipe or a file. A waiting key read takes one key from the terminal in raw mode (the program
// echoes it; the terminal does not), decoded as the terminal front end decodes keys (a key
// that is no character, such as a cursor key, serves as a carriage return, whose echo shows
// nothing), or, when the input is not a terminal, one byte of it; at
// the end of the input (or with no input at all) a carriage return serves as the key, so a run
// never waits on input that cannot come. When the output is not a terminal but the input is
// (a pager reads the output and owns the keyboard), no key is taken from the terminal: the
// carriage return serves at once. Keys come at a waiting read only, so a program that only
// polls waits here, its output written, until the next tick (or a device's sampling interval).
//
// Ctrl-C ends the program at once with exit status 130, the terminal restored: as a key at
// the waiting read, and as the interrupt signal at any other moment. The terminal is restored
// on every way out. Output that cannot be written (a closed descriptor, a full disk, a broken
// pipe) ends the program at once with outputFailedExitStatus and a message. One instance at a
// time.
#pragma once

#include <stdint.h>

#include <string>

#include "realmode/console_codes.h"
#include "realmode/host/frontends/console_text.h"
#include "realmode/host/machine/machine.h"
#include "realmode/host/text/host_facts.h"

class StreamFrontend : public Frontend {
 public:
  static constexpr uint8_t endOfInputKey = console::carriageReturn;

  // programName starts the messages on stderr.
  StreamFrontend(std::string programName, int inputFd = 0, int outputFd = 1);
  ~StreamFrontend() override;
  StreamFrontend(const StreamFrontend&) = delete;
  StreamFrontend& operator=(const StreamFrontend&) = delete;

  void onCall() override {}
  // Puts the next key into the installed machine's key queue.
  void awaitKey() override;
  void awaitChange() override;
  void onConsoleOutput(uint8_t character) override;
  [[noreturn]] void exitProgram(uint8_t exitCode) override;
  // After the program has ended with status: the terminal restored and the output written out.
  // Returns the exit status, outputFailedExitStatus when a write failed (reported on stderr).
  int finish(int status);

 private:
  uint8_t readKey();
  uint8_t readTerminalKey();
  bool flush();

  std::string programName_;
  int inputFd_;
  int outputFd_;
  bool outputIsTerminal_;
  std::string pending_;  // output not written yet
  int writeError_ = 0;   // errno of the first failed write
  bool inputEnded_ = false;
};
