/*
 * Builds bootdump's options from its command line. The parser hands the arguments, the option
 * table and a callback to the shared scanner, which deals with help, version and malformed input
 * itself and calls back for an option that carries a value. The callback checks that value and
 * stores it.
 */
#include "realmode/host/apps/bootdump_options.h"

namespace {
constexpr option driveAOption{"drive-a", required_argument, nullptr, 'a'};
}  // namespace

const std::vector<option>& bootdumpOptionTable() {
  static const std::vector<option> table{driveAOption, helpOption, versionOption};
  return table;
}

ParsedBootdumpOptions parseBootdumpOptions(const std::vector<std::string>& arguments) {
  ParsedBootdumpOptions parsed;
  // A non-empty string from the callback ends the scan and becomes scan.error, so a bad path stops
  // the parse at once and leaves driveA at its default.
  ScanResult scan = scanCommandLine(arguments, bootdumpOptionTable(), [&](int, const char* path) {
    // drive-a is the one option with a value.
    if (*path == '\0') return invalidValue("file name", path, driveAOption.name, "empty");
    parsed.options.driveA = path;
    return std::string();
  });
  parsed.options.request = scan.request;
  parsed.error = scan.error;
  return parsed;
}

// The default shown here is spelled out, not taken from defaultDriveA, so the two must change
// together.
std::string bootdumpUsage() {
  return "Usage: bootdump [OPTION]...\n"
         "Shows the 512-byte boot sector of the diskette in drive A: (the first of the two\n"
         "sectors read) as a hexadecimal and character dump in two pages of 256 bytes, with a\n"
         "key press between the pages.\n"
         "\n"
         "  -a, --drive-a=PATH  diskette image file or block device read as drive A:,\n"
         "                      read-only                            (default: /dev/fd0)\n"
         "  -h, --help          display this help and exit\n"
         "  -V, --version       output version information and exit\n"
         "\n"
         "Exit status: 0 after both pages, 1 when the drive reset failed, 2 when every read\n"
         "failed or an option is wrong, 3 when the output cannot be written, 130 on Ctrl-C.\n"
         "The dump's format, the failures and examples: man bootdump.\n";
}
