// crossing in a web page: the same program and virtual PC as the executable `crossing`, with the
// browser front end. The page gives the command line (from its address's parameters), shows the
// screen and the board, and runs simulated runs through webSimulate in a worker of its own, so
// that a simulated run never shares the program's state with the run on the page.
#include <emscripten.h>

#include <string>
#include <vector>

#include "realmode/host/apps/crossing_options.h"
#include "realmode/host/devices/monotonic_clock.h"
#include "realmode/host/frontends/browser_frontend.h"
#include "realmode/host/lab/crossing_devices.h"
#include "realmode/host/lab/simulated_run.h"
#include "realmode/host/machine/run_program.h"

// clang-format off
EM_JS(void, pageProgramEnded, (int status), { Module.page.programEnded(status); });
EM_JS(void, pageShowError, (const char* message), {
  Module.page.showError(UTF8ToString(message));
});
// clang-format on

namespace {
constexpr const char* programName = "crossing";

std::vector<std::string> linesOf(const char* text) {
  std::vector<std::string> lines;
  std::string line;
  for (const char* at = text; *at != 0; ++at) {
    if (*at != '\n') {
      line += *at;
      continue;
    }
    lines.push_back(line);
    line.clear();
  }
  if (!line.empty()) lines.push_back(line);
  return lines;
}

int runOnPage(const CrossingOptions& options) {
  uint64_t seed = trafficSeed(options.traffic);
  PacedTimeSource time(options.speed, monotonicMicroseconds, HostTimeSource().localMicroseconds());
  auto elapsed = [&time] { return time.elapsedMicroseconds(); };
  CrossingDevices devices;
  std::string error;
  if (!devices.open(options, seed, elapsed, error)) {
    pageShowError((std::string(programName) + ": " + error).c_str());
    return badUsageExitStatus;
  }
  BrowserFrontend frontend;
  Machine machine(time, frontend);
  devices.attach(machine);
  frontend.attach(machine, devices.panel(), devices.lab(), elapsed);
  int status = runProgram(machine);
  frontend.render();
  return status;
}
}  // namespace

// The options as the command line gives them; the program's exit status, told to the page once
// the devices and the trace are closed.
int main(int argc, char** argv) {
  ParsedOptions parsed = parseCrossingOptions(std::vector<std::string>(argv + 1, argv + argc));
  if (!parsed.error.empty()) {
    pageShowError((std::string(programName) + ": " + parsed.error).c_str());
    return badUsageExitStatus;
  }
  int status = runOnPage(parsed.options);
  pageProgramEnded(status);
  return status;
}

// A simulated run of crossing --simulate with the options given one a line: its summary as
// crossing --json writes it, or a one-line error that does not start with "{".
extern "C" EMSCRIPTEN_KEEPALIVE const char* webSimulate(const char* optionLines) {
  static std::string answer;
  ParsedOptions parsed = parseCrossingOptions(linesOf(optionLines));
  const CrossingOptions& options = parsed.options;
  if (parsed.error.empty() && options.simulateMicroseconds <= 0)
    parsed.error = "a simulated run needs --simulate DURATION";
  if (!parsed.error.empty()) return (answer = parsed.error).c_str();
  uint64_t seed = trafficSeed(options.traffic);
  VirtualClock clock = simulationClock();
  CrossingDevices devices;
  if (!devices.open(
          options, seed, [&clock] { return clock.elapsed(); }, answer))
    return answer.c_str();
  answer = summaryJson(runSimulated(options, seed, devices, clock).summary);
  return answer.c_str();
}
