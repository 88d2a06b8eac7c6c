// The machine options of the host executable crossing: which device sits at which
// parallel-port address, an optional trace file, and how the output looks off a terminal.
// They configure the virtual PC only; the program itself never sees them.
#pragma once

#include <getopt.h>
#include <stdint.h>

#include <string>
#include <vector>

#include "realmode/host/apps/command_line.h"
#include "realmode/parallel_ports.h"

constexpr uint16_t defaultBoardBase = parallel_ports::lpt1;

struct ParportOption {
  uint16_t base;
  std::string device;  // e.g. /dev/parport0
};

struct CrossingOptions {
  Request request = Request::run;
  bool board = true;  // a simulated board at boardBase
  uint16_t boardBase = defaultBoardBase;
  bool boardGiven = false;  // --board on the command line
  std::vector<ParportOption> parports;
  std::string traceFile;     // empty: no trace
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
std::string crossingUsage();
