// The host executable `crossing`: the traffic-light controller on a virtual PC, in the user's
// terminal with the board panel, or off a terminal through standard input and output, or as
// a simulated run on virtual time that prints a summary. The options build the machine (the
// simulated board and its traffic, real parallel ports, a trace, the clock's speed); the
// program itself reads no command line.
#include <errno.h>
#include <stdio.h>
#include <string.h>
#include <unistd.h>

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "realmode/host/apps/crossing_options.h"
#include "realmode/host/apps/lab_runs.h"
#include "realmode/host/devices/monotonic_clock.h"
#include "realmode/host/devices/parport_device.h"
#include "realmode/host/devices/screen_snapshot.h"
#include "realmode/host/frontends/pipe_frontend.h"
#include "realmode/host/frontends/terminal_capability.h"
#include "realmode/host/frontends/terminal_frontend.h"
#include "realmode/host/frontends/terminal_restore.h"
#include "realmode/host/lab/sumo_library.h"
#include "realmode/host/machine/machine.h"
#include "realmode/host/machine/run_program.h"
#include "realmode/host/rig/crossing_devices.h"
#include "realmode/host/text/message_text.h"
#include "realmode/host/text/standard_streams.h"
#include "realmode/host/text/translate.h"
#include "realmode/host/text/user_language.h"
#include "realmode/host/text/write_all.h"

namespace {
constexpr const char* programName = "crossing";

// A device or trace file that cannot be opened: the options were good, so no pointer to the help.
[[noreturn]] void fail(const std::string& problem) {
  reportError(problem);
  exit(badUsageExitStatus);
}

// While the terminal shows the picture, messages for stderr (a failing trace file, a port
// that stops answering) wait in a file and appear once the terminal is back.
class HeldMessages {
 public:
  HeldMessages() : file_(tmpfile()), saved_(dup(STDERR_FILENO)) {
    if (file_ && saved_ >= 0) dup2(fileno(file_), STDERR_FILENO);
  }
  ~HeldMessages() {
    if (!file_ || saved_ < 0) return;
    fflush(stderr);
    dup2(saved_, STDERR_FILENO);
    close(saved_);
    rewind(file_);
    char buffer[512];
    size_t n;
    while ((n = fread(buffer, 1, sizeof buffer, file_)) > 0)
      writeToStandardError(std::string_view(buffer, n));
    fclose(file_);
  }

 private:
  FILE* file_;
  int saved_;
};

// The final screen on standard output, as off a terminal; false, said on stderr, when it
// cannot be written.
bool writeFinalScreen(const TextScreen& screen) {
  std::string text = snapshotOf(screen).utf8();
  int error = writeAll(STDOUT_FILENO, text.data(), text.size());
  if (error == 0) return true;
  reportError(formatted(_("cannot write the output: %s"), strerror(error)));
  return false;
}

// A status that tells how the program was ended from outside: Ctrl-C, a closed terminal.
bool endedFromOutside(int status) {
  return status == interruptedExitStatus || status == terminalGoneExitStatus;
}

int runInTerminal(const CrossingOptions& options, CrossingDevices& devices, TimeSource& time) {
  TerminalFrontend frontend;
  Machine machine(time, frontend);
  devices.attach(machine);
  std::unique_ptr<BoardWatch> watch = devices.watch(machine);
  frontend.attach(machine, watch.get());
  std::string error;
  if (!frontend.open(stdin, stdout, nullptr, error)) fail(error);
  int status;
  {
    HeldMessages held;
    status = runProgram(machine);
    frontend.close();
  }
  if (options.finalScreen && status != terminalGoneExitStatus &&
      !writeFinalScreen(machine.screen) && !endedFromOutside(status))
    status = outputFailedExitStatus;
  if (status == interruptedExitStatus) reportError(_("interrupted"));
  return status;
}

int runOffTerminal(const CrossingOptions& options, CrossingDevices& devices, TimeSource& time) {
  PipeFrontend frontend(STDIN_FILENO, STDOUT_FILENO, options.finalScreen);
  Machine machine(time, frontend);
  devices.attach(machine);
  frontend.attach(machine);
  return frontend.finish(runProgram(machine));
}

// An output that failed during the run (the trace, a message on stderr) makes the status
// that of a failed output, unless the program was ended from outside.
int statusAfterOutputs(int status, const CrossingDevices& devices) {
  if (endedFromOutside(status) || !(devices.traceFailed() || aMessageWasLost())) return status;
  return outputFailedExitStatus;
}

}  // namespace

int main(int argc, char** argv) {
  keepStandardDescriptorsOpen();
  useUsersLanguage();
  ParsedOptions parsed = parseCrossingOptions(std::vector<std::string>(argv + 1, argv + argc));
  if (!parsed.error.empty()) exitBadUsage(programName, parsed.error);
  const CrossingOptions& options = parsed.options;
  if (options.request != Request::run)
    return answerRequest(programName, options.request, crossingUsage());
  uint64_t seed = trafficSeed(options.traffic);
  if (options.merge) return mergeShares(options);
  // SUMO's crossing is tried before any run, as a device is; its window (--sumo-gui) opens
  // with the run's devices, before the terminal is taken.
  if (options.traffic.model == TrafficModel::sumo && !options.traffic.sumoGui) {
    std::string error;
    SumoScenario scenario;
    if (!sumoScenarioOf(options.traffic, seed, scenario, error) || !openSumo(scenario, error))
      fail(error);
  }
  if (options.simulateMicroseconds > 0) return simulateRuns(options, seed);

  PacedTimeSource time(options.speed, monotonicMicroseconds, HostTimeSource().localMicroseconds());
  CrossingDevices devices;
  std::string error;
  auto openParport = [](const std::string& device, std::string& message) {
    return openParportDevice(device, message);
  };
  if (!devices.open(
          options, 0, seed, [&] { return time.elapsedMicroseconds(); }, error, openParport))
    fail(error);
  bool onTerminal = isatty(STDIN_FILENO) && isatty(STDOUT_FILENO) &&
                    terminalCanPlaceCursor(nullptr, STDOUT_FILENO);
  int status =
      onTerminal ? runInTerminal(options, devices, time) : runOffTerminal(options, devices, time);
  return statusAfterOutputs(status, devices);
}
