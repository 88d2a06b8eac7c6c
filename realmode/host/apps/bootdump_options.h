// The machine options of the host executable bootdump: what backs drive A:.
#pragma once

#include <getopt.h>

#include <string>
#include <vector>

#include "realmode/host/apps/command_line.h"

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
// The machine options with their help and default, as the help lists them.
const std::vector<OptionHelp>& bootdumpOptionRows();
// Every option the parser takes, as getopt_long sees them.
const std::vector<option>& bootdumpOptionTable();
std::string bootdumpUsage();
