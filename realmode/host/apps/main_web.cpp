// crossing in a web page: the same program and virtual PC as the executable `crossing`, with the
// browser front end. The page gives the command line (from its address's parameters), shows the
// screen and the board, and runs simulated runs and sweeps through webSimulate in workers of
// their own, so that a simulated run never shares the program's state with the run on the page.
#include <emscripten.h>

#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "realmode/host/apps/crossing_options.h"
#include "realmode/host/devices/monotonic_clock.h"
#include "realmode/host/frontends/browser_frontend.h"
#include "realmode/host/lab/simulated_run.h"
#include "realmode/host/lab/sweep.h"
#include "realmode/host/machine/run_program.h"
#include "realmode/host/rig/crossing_devices.h"
#include "realmode/host/rig/run_requests.h"
#include "realmode/host/text/printable_text.h"

// clang-format off
EM_JS(void, pageProgramEnded, (int status), { Module.page.programEnded(status); });
EM_JS(void, pageShowError, (const char* message), {
  Module.page.showError(UTF8ToString(message));
});
EM_JS(void, pageShowSetup, (const char* fields), {
  Module.page.showSetup(JSON.parse(UTF8ToString(fields)));
});
// clang-format on

namespace {
constexpr const char* programName = "crossing";

// A message as the command line shows it on standard error: its program's name, and every
// control character and invalid byte escaped.
std::string programMessage(const std::string& message) {
  return std::string(programName) + ": " + printableText(message);
}

// The set-up as the program took it, for the lab's fields: the last of repeated options, the
// rates whatever the case of the roads' names.
std::string setupFields(const CrossingOptions& options) {
  const TrafficOptions& traffic = options.traffic;
  nlohmann::json fields = {
      {"speed", options.speed},
      {"lo", traffic.vehiclesPerMinute[trafficLO]},
      {"ns", traffic.vehiclesPerMinute[trafficNS]},
      {"red_runners", traffic.redRunnerShare},
      {"seed", traffic.seed ? std::to_string(*traffic.seed) : ""},
  };
  return fields.dump();
}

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
  if (!devices.open(options, 0, seed, elapsed, error)) {
    pageShowError(programMessage(error).c_str());
    return badUsageExitStatus;
  }
  BrowserFrontend frontend;
  Machine machine(time, frontend);
  devices.attach(machine);
  std::unique_ptr<BoardWatch> watch = devices.watch(machine);
  frontend.attach(machine, watch.get(), elapsed);
  int status = runProgram(machine);
  frontend.render();
  return status;
}
}  // namespace

// The options as the command line gives them, told back to the page as the lab's fields show
// them; the program's exit status, told to the page once the devices and the trace are closed.
int main(int argc, char** argv) {
  ParsedOptions parsed = parseCrossingOptions(std::vector<std::string>(argv + 1, argv + argc));
  if (!parsed.error.empty()) {
    pageShowError(programMessage(parsed.error).c_str());
    return badUsageExitStatus;
  }
  pageShowSetup(setupFields(parsed.options).c_str());
  int status = runOnPage(parsed.options);
  pageProgramEnded(status);
  return status;
}

namespace {
std::string lastSeries;
std::string refusal;

// The options given one a line, for a simulated run; false with the reason in `refusal`.
bool simulationOptions(const char* optionLines, CrossingOptions& options) {
  ParsedOptions parsed = parseCrossingOptions(linesOf(optionLines));
  options = parsed.options;
  refusal = printableText(parsed.error);
  if (refusal.empty() && options.simulateMicroseconds <= 0)
    refusal = "a simulated run needs --simulate DURATION";
  return refusal.empty();
}
}  // namespace

// A simulated run of crossing --simulate with the options given one a line: its summary as
// crossing --json writes it (its time series kept for webSeries), or a one-line error that does
// not start with "{".
extern "C" EMSCRIPTEN_KEEPALIVE const char* webSimulate(const char* optionLines) {
  static std::string answer;
  CrossingOptions options;
  if (!simulationOptions(optionLines, options)) return refusal.c_str();
  uint64_t seed = trafficSeed(options.traffic);
  VirtualClock clock = simulationClock();
  CrossingDevices devices;
  if (!devices.open(
          options, options.simulateMicroseconds, seed, [&clock] { return clock.elapsed(); },
          answer)) {
    answer = printableText(answer);
    return answer.c_str();
  }
  const SimulatedRun run =
      runSimulatedWithSeries(runRequest(options, options, seed), devices.boardTraffic(),
                             devices.attacher(), clock, options.seriesStepMicroseconds, lastSeries);
  answer = run.error.empty() ? summaryJson(run.summary) : printableText(run.error);
  return answer.c_str();
}

// The time series of the last run of webSimulate, as crossing --series writes it.
extern "C" EMSCRIPTEN_KEEPALIVE const char* webSeries() { return lastSeries.c_str(); }

// A sweep (crossing --simulate … --sweep …, its options one a line; give --seed, so that every
// instance has the same) is done a run at a time, each in an instance of its own, as the Linux
// executable forks a process for each: webSweepRun gives a run's summary as its bytes, and
// webSweep the sweep's JSON from all of them. The number of runs, or -1 when the options are
// refused (webRefusal says why).
extern "C" EMSCRIPTEN_KEEPALIVE int webSweepRuns(const char* optionLines) {
  CrossingOptions options;
  if (simulationOptions(optionLines, options) && !options.sweep)
    refusal = "a sweep needs --sweep LO=A..B/STEP,NS=C..D/STEP";
  if (!refusal.empty()) return -1;
  return static_cast<int>(sweepRequests(options, options, trafficSeed(options.traffic)).size());
}

extern "C" EMSCRIPTEN_KEEPALIVE const char* webRefusal() { return refusal.c_str(); }

// Text from outside (the address's parameters) escaped as the command line's messages escape it.
extern "C" EMSCRIPTEN_KEEPALIVE const char* webPrintable(const char* text) {
  static std::string shown;
  shown = printableText(text);
  return shown.c_str();
}
extern "C" EMSCRIPTEN_KEEPALIVE int webSummaryBytes() { return sizeof(TrafficSummary); }

// Run `run` of the sweep: its summary, webSummaryBytes bytes; nullptr when the run cannot be
// made (webRefusal says why).
extern "C" EMSCRIPTEN_KEEPALIVE const TrafficSummary* webSweepRun(const char* optionLines,
                                                                  int run) {
  static TrafficSummary summary;
  CrossingOptions options;
  simulationOptions(optionLines, options);
  const RunRequest request = sweepRequests(options, options, trafficSeed(options.traffic)).at(run);
  std::string error;
  if (simulateOnce(request, summary, error)) return &summary;
  refusal = printableText(error);
  return nullptr;
}

// The sweep's JSON as crossing --sweep … --json writes it, from the summaries of all its runs
// one after another, in the order of their numbers.
extern "C" EMSCRIPTEN_KEEPALIVE const char* webSweep(const char* optionLines,
                                                     const TrafficSummary* summaries) {
  static std::string answer;
  CrossingOptions options;
  simulationOptions(optionLines, options);
  uint64_t seed = trafficSeed(options.traffic);
  std::vector<RunRequest> requests = sweepRequests(options, options, seed);
  std::vector<TrafficSummary> runs(summaries, summaries + requests.size());
  answer = sweepJson(sweepOfRuns(sweepSettings(options, options, seed), requests, runs));
  return answer.c_str();
}
