// The host executable `bootdump`: the boot-sector viewer on a virtual PC whose drive A: is an
// image file or a block device. The options configure the machine only; the program itself
// reads no command line.
#include <stdio.h>

#include <string>
#include <string_view>

#include "realmode/host/apps/run_program.h"
#include "realmode/host/devices/disk_image_drive.h"
#include "realmode/host/devices/standard_streams.h"
#include "realmode/host/frontends/stream_frontend.h"
#include "realmode/host/machine.h"

namespace {
constexpr const char* programName = "bootdump";
constexpr const char* defaultDriveA = "/dev/fd0";
constexpr const char* driveAOption = "--drive-a";
constexpr int badOptionExitStatus = 2;

constexpr const char* usageText =
    "Usage: bootdump [--drive-a PATH]\n"
    "Shows the 512-byte boot sector of the diskette in drive A: (the first of the two\n"
    "sectors read) as a hexadecimal and character dump, 256 bytes a page, with a key press\n"
    "between the pages.\n"
    "\n"
    "Options:\n"
    "  --drive-a PATH  diskette image file or block device read as drive A:, read-only\n"
    "                  (default: /dev/fd0)\n"
    "  --help          show this text and exit\n"
    "  --version       show the version and exit\n"
    "\n"
    "Exit status: 0 after both pages, 1 when the drive reset failed, 2 when every read\n"
    "failed or an option is wrong, 3 when the output cannot be written, 130 on Ctrl-C.\n";

struct Options {
  std::string driveA = defaultDriveA;
};

[[noreturn]] void badOption(const std::string& problem) {
  reportError(problem);
  fprintf(stderr, "Try '%s --help' for the options.\n", programName);
  exit(badOptionExitStatus);
}

Options parseOptions(int argc, char** argv) {
  Options options;
  const std::string withValue = std::string(driveAOption) + "=";
  for (int i = 1; i < argc; ++i) {
    std::string_view argument = argv[i];
    if (argument == "--help") {
      fputs(usageText, stdout);
      exit(0);
    } else if (argument == "--version") {
      printf("%s %s\n", programName, TOOLS_VERSION);
      exit(0);
    } else if (argument == driveAOption) {
      if (i + 1 == argc) badOption(std::string("option ") + driveAOption + " needs a PATH");
      options.driveA = argv[++i];
    } else if (argument.starts_with(withValue)) {
      options.driveA = argument.substr(withValue.size());
    } else if (argument.starts_with("-")) {
      badOption("unknown option '" + std::string(argument) + "'");
    } else {
      badOption("unexpected argument '" + std::string(argument) + "'");
    }
  }
  return options;
}

}  // namespace

int main(int argc, char** argv) {
  keepStandardDescriptorsOpen();
  Options options = parseOptions(argc, argv);

  DiskImageDrive drive(options.driveA, reportError);
  HostTimeSource time;
  StreamFrontend frontend(programName);
  Machine machine(time, frontend);
  machine.driveA = &drive;
  return frontend.finish(runProgram(machine));
}
