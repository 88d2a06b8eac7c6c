// The simulated board with the traffic on its sensors, as the traffic options ask: each road's
// arrivals from the seed, moved by the lab's queue model or by a crossing of SUMO, and the
// board as the program sees it then. A simulated run's devices, and the traffic of a
// real-time run's.
#pragma once

#include <stddef.h>
#include <stdint.h>

#include <functional>
#include <memory>
#include <string>

#include "realmode/host/devices/port_bus.h"
#include "realmode/host/devices/simulated_board.h"
#include "realmode/host/lab/sumo_board.h"
#include "realmode/host/lab/traffic_arrivals.h"
#include "realmode/host/lab/traffic_board.h"
#include "realmode/host/lab/traffic_model.h"
#include "realmode/host/lab/traffic_options.h"

class BoardTraffic {
 public:
  // The traffic on board, the PC's elapsed time pcMicroseconds the clock of its instants;
  // false with a one-line message in error when SUMO cannot be started.
  bool open(SimulatedBoard& board, const TrafficOptions& options, uint64_t seed,
            std::function<int64_t()> pcMicroseconds, std::string& error);

  // The board with the traffic on its sensors, as the program sees it.
  PortDevice& device();
  // The queue model's traffic, or SUMO's when the options ask for SUMO (the other nullptr).
  CrossingTraffic* traffic() { return traffic_.get(); }
  SumoTraffic* sumoTraffic() { return sumoTraffic_.get(); }
  // A road's queue at the PC's present, for the panel: vehicles keep coming while the program
  // reads no board (in its menus, or driving another port).
  size_t queueLength(int road);
  // Ends the SUMO crossing (a process runs one at a time), its traffic kept for its tallies.
  void closeSumo() {
    sumoBoard_.reset();
    sumo_.reset();
  }

 private:
  std::unique_ptr<ArrivalSource> arrivals_[trafficRoads];
  std::unique_ptr<CrossingTraffic> traffic_;
  std::unique_ptr<TrafficBoard> trafficBoard_;
  std::unique_ptr<SumoCrossing> sumo_;
  std::unique_ptr<SumoTraffic> sumoTraffic_;
  std::unique_ptr<SumoBoard> sumoBoard_;
};
