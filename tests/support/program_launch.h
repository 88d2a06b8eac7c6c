// Runs an executable as a user would, the one way the tests and benchmarks start one: its
// standard input from a file or from nothing (closed), its output and errors collected, in
// files or sent elsewhere, settings added to the environment; under a time limit (a run that
// does not end in time is killed and reported as hung) and, when asked, a limit on the size
// of the files it writes and on its memory.
#pragma once

#include <sys/types.h>

#include <chrono>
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
// Where standard output goes: collected, to outputPath (made afresh when it is no device),
// closed, or into a pipe whose reading end is closed before the program starts.
enum class Output { collected, file, closed, brokenPipe };
// Where standard error goes: collected, or where standard output goes.
enum class Errors { collected, withOutput };

struct ProgramLaunch {
  std::vector<std::string> command;      // command[0] is the path of the executable
  std::vector<std::string> environment;  // "NAME=VALUE" settings added to this process's own
  Input input = Input::file;
  std::string inputPath = "/dev/null";
  Output output = Output::collected;
  std::string outputPath;  // with Output::file
  Errors errors = Errors::collected;
  std::vector<int> ignoredSignals;  // ignored when the program starts, as nohup does
  std::chrono::milliseconds timeLimit{10000};
  long long fileBytes = 0;  // the most a file it writes may hold; 0: no limit of its own
  // The most address space it may take (RLIMIT_AS); 0: no limit of its own. Not under
  // AddressSanitizer, whose shadow memory takes terabytes of address space at the start.
  long long memoryBytes = 0;
};

ProgramRun launchProgram(const ProgramLaunch& launch);

// Waits for pid to end within the limit; kills it and reports it hung otherwise.
ProgramRun waitForProgram(pid_t pid, std::chrono::milliseconds limit);
