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

// What values an option takes: numbers, port addresses or lengths of time from lowest to
// highest (a length in seconds), or anything its parser takes (none).
struct OptionLimits {
  enum Kind { none, number, address, duration } kind;
  const char* of;  // the part of the value they bound: "N", "ADDR", "R"
  double lowest;
  double highest;
};

enum class OptionGroup { machine, traffic, batch };

// One row of the option table: the parser, the help and the errors all take it from here.
struct CrossingOptionRow {
  option longOption;      // its getopt_long entry
  const char* valueName;  // as the help writes it; nullptr for an option without a value
  OptionGroup group;
  const char* help;  // one sentence; the help adds the limits and the default
  OptionLimits limits;
  std::string defaultValue;  // as the help writes it; "" for none shown
  std::string (*apply)(CrossingOptions&, const char* value, const OptionLimits& limits);
};

const std::vector<CrossingOptionRow>& crossingOptionRows();
// "ADDR from 0 to FFFE", as the help writes an option's limits; "" for none.
std::string limitsSentence(const OptionLimits& limits);

// The command line without the program's name, in; the options or the error, out.
ParsedOptions parseCrossingOptions(const std::vector<std::string>& arguments);
// Every option the parser takes, as getopt_long sees them.
const std::vector<option>& crossingOptionTable();
// A base address as the options write it: hexadecimal, with or without 0x or a trailing h.
// False when it is not one, or when its two registers do not fit below 10000h.
bool parsePortBase(const std::string& text, uint16_t& base);
// A length of time as --simulate takes it: amounts of h, m and s in that order, each once,
// whole or with a fraction ("45s", "90m", "8h", "1h30m", "1.5h"), from 1 s to 168 h.
bool parseDuration(const std::string& text, int64_t& microseconds);
std::string crossingUsage();
