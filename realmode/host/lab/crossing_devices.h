// The devices on crossing's port bus as the options ask: the simulated board, with traffic on
// its sensors when there is traffic; real parallel ports; the trace watching each port and the
// run's keys when there is one; and the board that the panel shows. Shared by the runs in and off
// the terminal and by the simulated run.
#pragma once

#include <stdint.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "realmode/host/devices/simulated_board.h"
#include "realmode/host/lab/crossing_setup.h"
#include "realmode/host/lab/port_trace.h"
#include "realmode/host/lab/sumo_board.h"
#include "realmode/host/lab/traffic_board.h"
#include "realmode/host/lab/traffic_model.h"
#include "realmode/host/machine/machine.h"
#include "realmode/host/machine/panel_board.h"

// The seed of the traffic: the one given, else a new one.
uint64_t trafficSeed(const TrafficOptions& traffic);
// The run's settings in words, for the trace's first lines.
std::vector<std::string> runNotes(const CrossingSetup& options, uint64_t seed);

using ParportOpener =
    std::function<std::unique_ptr<PortDevice>(const std::string& device, std::string& error)>;

class CrossingDevices {
 public:
  // Opens the trace and the real ports first, so that a bad device or trace file ends the
  // program before the terminal is taken; false with a one-line message in error.
  // pcMicroseconds is the PC's elapsed time: it times the trace, the traffic and the simulated
  // board's sensor pulses.
  // openParport opens a real port's device (nullptr with error set when it cannot); a machine
  // without real ports passes none, and a set-up that asks for one is refused.
  bool open(const CrossingSetup& options, uint64_t seed, std::function<int64_t()> pcMicroseconds,
            std::string& error, const ParportOpener& openParport = nullptr);
  // Puts every device on the machine's bus, and the trace's taps on the bus and the keys.
  void attach(Machine& machine);

  const PanelBoard& panel() const { return panel_; }
  // What the panel says of the lab, with the traffic's queues when the options ask for traffic.
  const LabReadout& lab() const { return lab_; }
  CrossingTraffic* traffic() { return traffic_.get(); }
  // The SUMO crossing's traffic when the set-up asks for SUMO (then traffic() is nullptr).
  SumoTraffic* sumoTraffic() { return sumoTraffic_.get(); }
  // Ends the SUMO crossing (a process runs one at a time), its traffic kept for its tallies.
  void closeSumo() {
    sumoBoard_.reset();
    sumo_.reset();
  }
  // A trace was asked for and a write of it failed.
  bool traceFailed() const { return trace_ && !trace_->tracing(); }

 private:
  const CrossingSetup* options_ = nullptr;
  SimulatedBoard board_;
  std::unique_ptr<PortTrace> trace_;
  std::vector<std::unique_ptr<PortDevice>> parports_;
  std::unique_ptr<PoissonArrivals> arrivals_[trafficRoads];
  std::unique_ptr<CrossingTraffic> traffic_;
  std::unique_ptr<TrafficBoard> trafficBoard_;
  std::unique_ptr<SumoCrossing> sumo_;
  std::unique_ptr<SumoTraffic> sumoTraffic_;
  std::unique_ptr<SumoBoard> sumoBoard_;
  PanelBoard panel_;
  LabReadout lab_;
};
