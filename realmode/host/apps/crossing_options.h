// The machine options of the host executable crossing: the virtual PC's set-up, and how the
// output looks off a terminal. They configure the virtual PC only; the program itself never
// sees them. Each option is one row of a table (option_rows.h): a new option is a row and the
// field its value goes to, or the reader of its value (crossing_values.h). The rules between
// the options are the set-up's (rig/setup_rules.h).
#pragma once

#include <getopt.h>
#include <stdint.h>

#include <string>
#include <vector>

#include "realmode/host/apps/command_line.h"
#include "realmode/host/apps/option_rows.h"
#include "realmode/host/rig/crossing_setup.h"

// The PC's set-up and what the lab is asked, and what only the executable reads: help or
// version, the final screen off a terminal, the lab's output as JSON or CSV, a merge of shares.
struct CrossingOptions : PcSetup, LabRequest {
  Request request = Request::run;
  bool finalScreen = false;  // off a terminal: the final screen instead of the console stream
  bool json = false;         // the summary, or the sweep's cells, as JSON
  bool csv = false;          // the sweep's table as CSV
  bool merge = false;        // the shares' JSON on standard input into one sweep
};

struct ParsedOptions {
  CrossingOptions options;
  std::string error;  // one line without the program's name; empty when the options are good
};

using CrossingOptionRow = OptionRow<CrossingOptions>;

const std::vector<CrossingOptionRow>& crossingOptionRows();

// The command line without the program's name, in; the options or the error, out.
ParsedOptions parseCrossingOptions(const std::vector<std::string>& arguments);
// Every option the parser takes, as getopt_long sees them.
const std::vector<option>& crossingOptionTable();
std::string crossingUsage();
