// Runs one DOS program in DOSBox, headless, as a DOS user would from the command line: the
// program on drive C:, its keys redirected from a file, its output redirected to a file, and
// optionally a diskette image as drive A:.
#pragma once

#include <filesystem>
#include <string>

struct DosRun {
  std::string program;           // file name in the folder of the DOS build, e.g. "BOOTDUMP.COM"
  std::string keys;              // the whole of the program's standard input
  std::filesystem::path driveA;  // empty: no diskette in drive A:
  // Runs of the program before the one observed (same keys, output discarded), which leave
  // their memory used where the observed run is loaded.
  int earlierRuns = 0;
};

struct DosOutcome {
  bool finished = false;  // DOSBox ended on its own within the time limit
  int errorLevel = -1;    // the program's exit code as DOS's errorlevel; -1 when unknown
  std::string output;     // everything the program wrote to its standard output
  std::string log;        // DOSBox's own messages, for a failing test to show
};

DosOutcome runInDosBox(const DosRun& run);
