// Runs an executable as a user would, with its standard input from a file, from nothing
// (closed) or from a pipe held open, and its output and errors collected; a run that does not
// end in time is killed and reported as hung.
#pragma once

#include <sys/types.h>

#include <string>
#include <vector>

#include "tests/support/child_process.h"

struct ProgramRun {
  bool hung = false;
  bool exited = false;  // false: ended by a signal (or hung)
  int exitStatus = -1;
  int signal = 0;
  std::string out;
  std::string err;
};

enum class Input { file, closed };

struct ProgramLaunch {
  std::vector<std::string> command;  // command[0] is the path of the executable
  Input input = Input::file;
  std::string inputPath = "/dev/null";
  std::string outputPath;  // empty: collected into ProgramRun::out
  int timeoutMs = 10000;
};

ProgramRun runProgram(const ProgramLaunch& launch);

// Waits for pid to end within timeoutMs; kills it and reports it hung otherwise.
ProgramRun waitForProgram(pid_t pid, int timeoutMs);
