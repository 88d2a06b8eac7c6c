// The host executable `crossing`: the traffic-light controller on a virtual PC, in the user's
// terminal with the board panel, or off a terminal through standard input and output. The
// options build the machine (the simulated board, real parallel ports, a trace); the program
// itself reads no command line.
#include <stdio.h>
#include <unistd.h>

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "realmode/host/apps/crossing_options.h"
#include "realmode/host/apps/run_program.h"
#include "realmode/host/devices/parport_device.h"
#include "realmode/host/devices/port_trace.h"
#include "realmode/host/devices/printable_text.h"
#include "realmode/host/devices/simulated_board.h"
#include "realmode/host/devices/standard_streams.h"
#include "realmode/host/frontends/pipe_frontend.h"
#include "realmode/host/frontends/terminal_capability.h"
#include "realmode/host/frontends/terminal_frontend.h"
#include "realmode/host/frontends/terminal_restore.h"
#include "realmode/host/machine.h"

namespace {
constexpr const char* programName = "crossing";

// The devices on the port bus, as the options ask, each behind the trace when there is one.
struct Devices {
  SimulatedBoard board;
  std::unique_ptr<PortTrace> trace;
  std::vector<std::unique_ptr<PortDevice>> parports;
  std::vector<std::unique_ptr<PortDevice>> traced;
  PanelBoard panel;
};

// A device or trace file that cannot be opened: the options were good, so no pointer to the help.
[[noreturn]] void fail(const std::string& problem) {
  reportError(problem);
  exit(badUsageExitStatus);
}

void attach(Machine& machine, Devices& devices, uint16_t base, PortDevice& device) {
  PortDevice* onBus = &device;
  if (devices.trace) {
    devices.traced.push_back(devices.trace->wrap(device, base));
    onBus = devices.traced.back().get();
  }
  machine.ports.attach(base, board::registerCount, *onBus);
}

// Opens everything first, so that a bad device or trace file ends the program before the
// terminal is taken.
void openDevices(const CrossingOptions& options, Devices& devices) {
  std::string error;
  if (!options.traceFile.empty()) {
    devices.trace = PortTrace::open(options.traceFile, error);
    if (!devices.trace) fail(error);
  }
  for (const ParportOption& parport : options.parports) {
    devices.parports.push_back(openParportDevice(parport.device, error));
    if (!devices.parports.back()) fail(error);
  }
  if (options.board)
    devices.panel = PanelBoard{&devices.board, options.boardBase, &devices.board, ""};
  else if (!options.parports.empty())
    devices.panel = PanelBoard{devices.parports.front().get(), options.parports.front().base,
                               nullptr, printableText(options.parports.front().device)};
}

void attachDevices(const CrossingOptions& options, Devices& devices, Machine& machine) {
  if (options.board) attach(machine, devices, options.boardBase, devices.board);
  for (size_t i = 0; i < options.parports.size(); ++i)
    attach(machine, devices, options.parports[i].base, *devices.parports[i]);
  if (PortTrace* trace = devices.trace.get())
    machine.polledKeyListener = [trace](uint8_t key, bool taken) {
      trace->onPolledKey(key, taken);
    };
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

int runInTerminal(const CrossingOptions& options, Devices& devices) {
  HostTimeSource time;
  TerminalFrontend frontend;
  Machine machine(time, frontend);
  attachDevices(options, devices, machine);
  frontend.attach(machine, devices.panel);
  std::string error;
  if (!frontend.open(stdin, stdout, nullptr, error)) fail(error);
  int status;
  {
    HeldMessages held;
    status = runProgram(machine);
    frontend.close();
  }
  if (status == interruptedExitStatus) fprintf(stderr, "%s: interrupted\n", programName);
  return status;
}

int runOffTerminal(const CrossingOptions& options, Devices& devices) {
  HostTimeSource time;
  PipeFrontend frontend(STDIN_FILENO, STDOUT_FILENO, options.finalScreen);
  Machine machine(time, frontend);
  attachDevices(options, devices, machine);
  frontend.attach(machine);
  return frontend.finish(runProgram(machine));
}

// An output that failed during the run (the trace, a message on stderr) makes the status
// that of a failed output, unless the run was interrupted.
int statusAfterOutputs(int status, const Devices& devices) {
  bool traceFailed = devices.trace && !devices.trace->tracing();
  if (status == interruptedExitStatus || !(traceFailed || aMessageWasLost())) return status;
  return PipeFrontend::outputFailedExitStatus;
}
}  // namespace

int main(int argc, char** argv) {
  keepStandardDescriptorsOpen();
  ParsedOptions parsed = parseCrossingOptions(std::vector<std::string>(argv + 1, argv + argc));
  if (!parsed.error.empty()) exitBadUsage(programName, parsed.error);
  const CrossingOptions& options = parsed.options;
  if (options.request != Request::run)
    return answerRequest(programName, options.request, crossingUsage());
  Devices devices;
  openDevices(options, devices);
  bool onTerminal = isatty(STDIN_FILENO) && isatty(STDOUT_FILENO) &&
                    terminalCanPlaceCursor(nullptr, STDOUT_FILENO);
  int status = onTerminal ? runInTerminal(options, devices) : runOffTerminal(options, devices);
  return statusAfterOutputs(status, devices);
}
