// The host executable `bootdump`: the boot-sector viewer on a virtual PC whose drive A: is an
// image file or a block device. The options configure the machine only; the program itself
// reads no command line.
#include <stdio.h>

#include <string>
#include <vector>

#include "realmode/host/apps/bootdump_options.h"
#include "realmode/host/devices/disk_image_drive.h"
#include "realmode/host/frontends/stream_frontend.h"
#include "realmode/host/machine/machine.h"
#include "realmode/host/machine/run_program.h"
#include "realmode/host/text/standard_streams.h"
#include "realmode/host/text/user_language.h"

namespace {
constexpr const char* programName = "bootdump";
}  // namespace

int main(int argc, char** argv) {
  keepStandardDescriptorsOpen();
  useUsersLanguage();  // its texts, and the character set of the keys typed
  ParsedBootdumpOptions parsed =
      parseBootdumpOptions(std::vector<std::string>(argv + 1, argv + argc));
  if (!parsed.error.empty()) exitBadUsage(programName, parsed.error);
  const BootdumpOptions& options = parsed.options;
  if (options.request != Request::run)
    return answerRequest(programName, options.request, bootdumpUsage());

  DiskImageDrive drive(options.driveA, reportError);
  HostTimeSource time;
  StreamFrontend frontend(programName);
  Machine machine(time, frontend);
  machine.driveA = &drive;
  return frontend.finish(runProgram(machine));
}
