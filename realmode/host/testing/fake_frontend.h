// A front end for the tests and benchmarks that drive a machine without a terminal: each
// hook does what the test gives it, and by default what a front end that only watches does.
// Time passes as the machine's clock has it; the console's characters are kept; a key read
// that waits is a fault unless the test says what brings the key; exitProgram ends the program
// with ProgramExit.
#pragma once

#include <stdint.h>

#include <functional>
#include <stdexcept>
#include <string>

#include "realmode/host/machine/machine.h"
#include "realmode/host/machine/program_exit.h"

class FakeFrontend : public Frontend {
 public:
  std::function<void()> onEachCall = [] {};
  std::function<void()> onAwaitKey = [] {
    throw std::logic_error("the program waits for a key that this test does not bring");
  };
  std::function<void()> onAwaitChange = [] {};
  std::function<void(uint8_t)> onConsole = [this](uint8_t c) { console += static_cast<char>(c); };
  std::function<void(uint8_t)> onExit = [](uint8_t) {};  // before ProgramExit is thrown

  std::string console;  // what the console showed, unless onConsole says otherwise
  int calls = 0;
  int changeWaits = 0;

  void onCall() override {
    ++calls;
    onEachCall();
  }
  void awaitKey() override { onAwaitKey(); }
  void awaitChange() override {
    ++changeWaits;
    onAwaitChange();
  }
  void onConsoleOutput(uint8_t character) override { onConsole(character); }
  [[noreturn]] void exitProgram(uint8_t exitCode) override {
    onExit(exitCode);
    throw ProgramExit{exitCode};
  }
};
