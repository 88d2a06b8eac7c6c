/*
 * Assembles the devices of a run and puts them on the machine's ports. Opening comes first: it
 * creates the trace, the parallel ports, the traffic with its board, and what the panel shows,
 * stopping at the first failure with false. Attaching then gives each device its port range and
 * lets the trace, if there is one, tap it. Both steps work from the same options, and the notes
 * written at the head of the run's trace come from them too.
 */
#include "realmode/host/lab/crossing_devices.h"

#include <stdio.h>

#include <random>

#include "realmode/host/lab/sumo_library.h"
#include "realmode/host/text/host_facts.h"
#include "realmode/host/text/printable_text.h"
#include "realmode/host/text/translate.h"

static_assert(trafficRoads == labRoads, "the panel shows each road of the traffic");

uint64_t trafficSeed(const TrafficOptions& traffic) {
  if (traffic.seed) return *traffic.seed;
  std::random_device entropy;
  // Each call supplies 32 bits: the first becomes the high half of the seed, the second the low
  // half.
  return (static_cast<uint64_t>(entropy()) << 32) | entropy();
}

std::vector<std::string> runNotes(const CrossingSetup& options, uint64_t seed) {
  std::vector<std::string> notes;
  char text[160];
  if (options.simulateMicroseconds > 0) {
    // Whole seconds, the rest dropped: 1500000 microseconds are noted as 1 s.
    snprintf(text, sizeof text, "simulated run of %lld s on virtual time",
             static_cast<long long>(options.simulateMicroseconds / microsecondsPerSecond));
    notes.push_back(text);
  }
  if (options.speed != 1) {
    snprintf(text, sizeof text, "speed %d: the times are the PC's seconds, %d of them a real one",
             options.speed, options.speed);
    notes.push_back(text);
  }
  const TrafficOptions& t = options.traffic;
  if (t.on) {
    snprintf(text, sizeof text, "traffic LO=%g,NS=%g vehicles a minute, red runners %g",
             t.vehiclesPerMinute[trafficLO], t.vehiclesPerMinute[trafficNS], t.redRunnerShare);
    notes.push_back(text);
    notes.push_back("seed " + std::to_string(seed));
  }
  return notes;
}

bool CrossingDevices::open(const CrossingSetup& options, uint64_t seed,
                           std::function<int64_t()> pcMicroseconds, std::string& error,
                           const ParportOpener& openParport) {
  // Kept as a pointer, not a copy: the caller's options must stay alive and unchanged until attach
  // has read them.
  options_ = &options;
  board_ = SimulatedBoard(pcMicroseconds);
  if (!options.traceFile.empty()) {
    PortTrace::Hooks hooks;
    hooks.microsecondsNow = pcMicroseconds;
    trace_ = PortTrace::open(options.traceFile, error, hooks, runNotes(options, seed));
    if (!trace_) return false;
  }
  for (const ParportOption& parport : options.parports) {
    if (!openParport) {
      error = _("this machine has no real parallel ports");
      return false;
    }
    // Ports are stored in the order of options.parports, because attach pairs each one with its
    // base address by index.
    parports_.push_back(openParport(parport.device, error));
    if (!parports_.back()) return false;
  }
  lab_ = LabReadout{.speed = options.speed};
  const TrafficOptions& t = options.traffic;
  // Without the traffic option, a simulated run still gets arrivals and a traffic board, but
  // lab_.traffic stays false and no queue reader is set.
  if (t.on || options.simulateMicroseconds > 0) {  // a simulated run has traffic, if none
    for (int road = 0; road < trafficRoads; ++road) {
      arrivals_[road] = std::make_unique<PoissonArrivals>(t.vehiclesPerMinute[road],
                                                          t.redRunnerShare, seed, road);
      lab_.vehiclesPerMinute[road] = t.vehiclesPerMinute[road];
    }
    lab_.traffic = t.on;
    lab_.seed = seed;
    if (options.model == TrafficModel::sumo) {
      SumoScenario scenario = defaultSumoScenario(sumoStepSeconds, seed);
      for (const std::string& file : options.sumoAdditionals) scenario.additionals.push_back(file);
      sumo_ = openSumo(scenario, error);
      if (!sumo_) return false;
      sumoTraffic_ =
          std::make_unique<SumoTraffic>(*sumo_, *arrivals_[trafficLO], *arrivals_[trafficNS]);
      // The clock can be moved here because board_ and the trace hooks took their copies earlier,
      // and only one of the two branches runs.
      sumoBoard_ = std::make_unique<SumoBoard>(board_, *sumoTraffic_, std::move(pcMicroseconds));
      // The reader holds this object's address, so the object must stay where it is for as long as
      // lab_ is used.
      if (t.on) lab_.queueLength = [this](int road) { return sumoTraffic_->queueLength(road); };
    } else {
      traffic_ = std::make_unique<CrossingTraffic>(*arrivals_[trafficLO], *arrivals_[trafficNS],
                                                   t.lostMicroseconds);
      trafficBoard_ = std::make_unique<TrafficBoard>(board_, *traffic_, std::move(pcMicroseconds));
      if (t.on) lab_.queueLength = [this](int road) { return traffic_->queueLength(road); };
    }
  }
  // The simulated board takes the panel even when real ports are open too; otherwise the first
  // port listed gets it, with no simulated board to go with it.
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
  const CrossingSetup& options = *options_;
  // At most one of the two traffic boards exists, and it stands in front of board_; the bare
  // board_ is attached only in a run with neither traffic nor simulated time.
  if (options.board)
    attachPort(options.boardBase, sumoBoard_      ? static_cast<PortDevice&>(*sumoBoard_)
                                  : trafficBoard_ ? static_cast<PortDevice&>(*trafficBoard_)
                                                  : board_);
  for (size_t i = 0; i < options.parports.size(); ++i)
    attachPort(options.parports[i].base, *parports_[i]);
  if (trace_) trace_->tapPolledKeys(machine);
}
