// Runs one DOS program in DOSBox, headless, as a DOS user would from the command line: the
// program on drive C:, its keys redirected from a file and its output redirected to a file,
// or its keys typed into the BIOS keyboard buffer and its output on the screen; optionally a
// diskette image as drive A:.
#pragma once

#include <filesystem>
#include <string>

struct DosRun {
  std::string program{};           // file name in the folder of the DOS build, e.g. "BOOTDUMP.COM"
  std::string keys{};              // the whole of the program's standard input
  std::filesystem::path driveA{};  // empty: no diskette in drive A:
  // Runs of the program before the one observed (same keys, output discarded), which leave
  // their memory used where the observed run is loaded.
  int earlierRuns = 0;
  // Instead of keys: typed into the keyboard buffer by SCRNKEYS.COM before the program starts
  // (at most 15, no blanks); the program's output then goes to the screen, which SCRNKEYS.COM
  // saves when the program discards its pending keys, and DOSBox's date is 22/12/2026.
  std::string bufferKeys{};
};

struct DosOutcome {
  bool finished = false;  // DOSBox ended on its own within the time limit
  int errorLevel = -1;    // the program's exit code as DOS's errorlevel; -1 when unknown
  std::string output;     // everything the program wrote to its standard output
  // With bufferKeys: the text screen's 4,000 bytes (character, attribute) when the program
  // discarded its keys, then "1" if a key typed just before the discard was still pending
  // after it, "0" if not.
  std::string screen;
  std::string log;  // DOSBox's own messages, for a failing test to show
};

DosOutcome runInDosBox(const DosRun& run);
