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
#include "realmode/host/lab/board_traffic.h"
#include "realmode/host/lab/port_trace.h"
#include "realmode/host/lab/simulated_run.h"
#include "realmode/host/machine/machine.h"
#include "realmode/host/rig/board_watch.h"
#include "realmode/host/rig/crossing_setup.h"

// The run's settings in words, for the trace's first lines; simulateMicroseconds 0 for a run
// in real time.
std::vector<std::string> runNotes(const PcSetup& pc, int64_t simulateMicroseconds, uint64_t seed);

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
  // A simulated run (simulateMicroseconds > 0) has traffic on its board, if none is asked.
  bool open(const PcSetup& pc, int64_t simulateMicroseconds, uint64_t seed,
            std::function<int64_t()> pcMicroseconds, std::string& error,
            const ParportOpener& openParport = nullptr);
  // Puts every device on the machine's bus, and the trace's taps on the bus and the keys.
  void attach(Machine& machine);
  DeviceAttacher attacher() {
    return [this](Machine& machine) { attach(machine); };
  }

  // The board watch of a real-time front end on the machine the devices are attached to;
  // nullptr when there is no board to show.
  std::unique_ptr<BoardWatch> watch(Machine& machine);
  // The traffic on the simulated board, when there is traffic.
  BoardTraffic& boardTraffic() { return traffic_; }
  // A trace was asked for and a write of it failed.
  bool traceFailed() const { return trace_ && !trace_->tracing(); }

 private:
  const PcSetup* pc_ = nullptr;
  bool trafficOnBoard_ = false;
  SimulatedBoard board_;
  std::unique_ptr<PortTrace> trace_;
  std::vector<std::unique_ptr<PortDevice>> parports_;
  BoardTraffic traffic_;
  PanelBoard panel_;
  LabReadout lab_;
  QueueLength queueLength_;
};
