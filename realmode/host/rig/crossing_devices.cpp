/*
 * Sets up the devices in two steps, so that what can fail comes before the machine is touched.
 * open() builds the trace, ports, board and traffic and gathers what the panel needs; attach()
 * then puts them on a machine's ports, and watch() gives a front end its view from the settings
 * gathered. When the board has traffic, the traffic's device takes the board's place on the bus.
 */
#include "realmode/host/rig/crossing_devices.h"

#include <stdio.h>

#include "realmode/host/text/host_facts.h"
#include "realmode/host/text/message_text.h"
#include "realmode/host/text/printable_text.h"
#include "realmode/host/text/translate.h"

std::vector<std::string> runNotes(const PcSetup& options, int64_t simulateMicroseconds,
                                  uint64_t seed) {
  std::vector<std::string> notes;
  // The division drops the fraction: a run of 90.5 seconds is noted as 90 s.
  if (simulateMicroseconds > 0)
    notes.push_back(
        formatted("simulated run of %lld s on virtual time",
                  static_cast<long long>(simulateMicroseconds / microsecondsPerSecond)));
  if (options.speed != 1)
    notes.push_back(formatted("speed %d: the times are the PC's seconds, %d of them a real one",
                              options.speed, options.speed));
  const TrafficOptions& t = options.traffic;
  if (t.on) {
    notes.push_back(formatted("traffic LO=%g,NS=%g vehicles a minute, red runners %g",
                              t.vehiclesPerMinute[trafficLO], t.vehiclesPerMinute[trafficNS],
                              t.redRunnerShare));
    notes.push_back("seed " + std::to_string(seed));
  }
  return notes;
}

bool CrossingDevices::open(const PcSetup& options, int64_t simulateMicroseconds, uint64_t seed,
                           std::function<int64_t()> pcMicroseconds, std::string& error,
                           const ParportOpener& openParport) {
  // Only the address is kept and attach() reads through it, so the options must outlive that call.
  pc_ = &options;
  // Assigned before the traffic is opened on the board and the panel takes its address.
  board_ = SimulatedBoard(pcMicroseconds);
  if (!options.traceFile.empty()) {
    PortTrace::Hooks hooks;
    hooks.microsecondsNow = pcMicroseconds;
    trace_ = PortTrace::open(options.traceFile, error, hooks,
                             runNotes(options, simulateMicroseconds, seed));
    if (!trace_) return false;
  }
  for (const ParportOption& parport : options.parports) {
    if (!openParport) {
      error = _("this machine has no real parallel ports");
      return false;
    }
    // A port that fails to open leaves a null entry behind, so attach() must not follow a false
    // return.
    parports_.push_back(openParport(parport.device, error));
    if (!parports_.back()) return false;
  }
  lab_ = LabReadout{.speed = options.speed};
  const TrafficOptions& t = options.traffic;
  // A simulated run without --traffic still opens the traffic, but the readout keeps traffic false
  // and gets no queue lengths.
  if (t.on || simulateMicroseconds > 0) {  // a simulated run has traffic, if none
    if (!traffic_.open(board_, t, seed, std::move(pcMicroseconds), error)) return false;
    trafficOnBoard_ = true;
    for (TrafficRoad road : allRoads) lab_.vehiclesPerMinute[road] = t.vehiclesPerMinute[road];
    lab_.traffic = t.on;
    lab_.seed = seed;
    // The function holds this object's address: once opened, it must stay in place and outlive the
    // watches made from it.
    if (t.on) queueLength_ = [this](int road) { return traffic_.queueLength(road); };
  }
  // The simulated board has first claim on the panel, then the first real port, which the keys
  // cannot drive. With neither, the device stays null and watch() returns nullptr.
  if (options.board)
    panel_ = PanelBoard{&board_, options.boardBase, &board_, ""};
  else if (!options.parports.empty())
    panel_ = PanelBoard{parports_.front().get(), options.parports.front().base, nullptr,
                        printableText(options.parports.front().device)};
  return true;
}

void CrossingDevices::attach(Machine& machine) {
  auto attachPort = [&](uint16_t base, PortDevice& device) {
    machine.ports.attach(base, board::registerCount, device);
    if (trace_) trace_->tapPort(machine.ports, base);
  };
  const PcSetup& options = *pc_;
  if (options.board) attachPort(options.boardBase, trafficOnBoard_ ? traffic_.device() : board_);
  // open() pushed one port for each option in the same order, so one index serves both lists.
  for (size_t i = 0; i < options.parports.size(); ++i)
    attachPort(options.parports[i].base, *parports_[i]);
  if (trace_) trace_->tapPolledKeys(machine);
}

std::unique_ptr<BoardWatch> CrossingDevices::watch(Machine& machine) {
  if (panel_.device == nullptr) return nullptr;
  return std::make_unique<BoardWatch>(machine, panel_, lab_, queueLength_);
}
