// The machine options of the host executable bootdump: what backs drive A:.
#pragma once

#include <getopt.h>

#include <string>
#include <vector>

#include "realmode/host/apps/option_rows.h"

constexpr const char* defaultDriveA = "/dev/fd0";

struct BootdumpOptions {
  Request request = Request::run;
  std::string driveA = defaultDriveA;  // an image file or a block device, opened read-only
};

struct ParsedBootdumpOptions {
  BootdumpOptions options;
  std::string error;  // one line without the program's name; empty when the options are good
};

// The command line without the program's name, in; the options or the error, out.
ParsedBootdumpOptions parseBootdumpOptions(const std::vector<std::string>& arguments);
using BootdumpOptionRow = OptionRow<BootdumpOptions>;
// The machine options: their rows.
const std::vector<BootdumpOptionRow>& bootdumpOptionRows();
// Every option the parser takes, as getopt_long sees them.
const std::vector<option>& bootdumpOptionTable();
std::string bootdumpUsage();
