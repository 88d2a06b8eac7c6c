// The machine options of the host executable crossing: the virtual PC's set-up, and how the
// output looks off a terminal. They configure the virtual PC only; the program itself never
// sees them.
#pragma once

#include <getopt.h>
#include <stdint.h>

#include <string>
#include <vector>

#include "realmode/host/apps/command_line.h"
#include "realmode/host/lab/crossing_setup.h"

// The set-up, and what only the executable reads: help or version, whether --board was given,
// and the final screen off a terminal.
struct CrossingOptions : CrossingSetup {
  Request request = Request::run;
  bool boardGiven = false;   // --board on the command line
  bool finalScreen = false;  // off a terminal: the final screen instead of the console stream
};

struct ParsedOptions {
  CrossingOptions options;
  std::string error;  // one line without the program's name; empty when the options are good
};

// The command line without the program's name, in; the options or the error, out.
ParsedOptions parseCrossingOptions(const std::vector<std::string>& arguments);
// Every option the parser takes, as getopt_long sees them.
const std::vector<option>& crossingOptionTable();
// A base address as the options write it: hexadecimal, with or without 0x or a trailing h.
// False when it is not one, or when its two registers do not fit below 10000h.
bool parsePortBase(const std::string& text, uint16_t& base);
// A length of time as --simulate takes it: a whole number and s, m or h ("45s", "90m", "8h").
bool parseDuration(const std::string& text, int64_t& microseconds);
std::string crossingUsage();
