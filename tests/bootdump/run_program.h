// Runs an executable as a user would, with its standard input from a file or from nothing
// (closed), its output and errors collected or sent elsewhere; a run that does not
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
// Where standard output goes: collected, to outputPath, closed, or into a pipe whose reading
// end is closed before the program starts.
enum class Output { collected, file, closed, brokenPipe };

struct ProgramLaunch {
  std::vector<std::string> command;  // command[0] is the path of the executable
  Input input = Input::file;
  std::string inputPath = "/dev/null";
  Output output = Output::collected;
  std::string outputPath;           // with Output::file
  std::vector<int> ignoredSignals;  // ignored when the program starts, as nohup does
  int timeoutMs = 10000;
};

ProgramRun runProgram(const ProgramLaunch& launch);

// Waits for pid to end within timeoutMs; kills it and reports it hung otherwise.
ProgramRun waitForProgram(pid_t pid, int timeoutMs);
