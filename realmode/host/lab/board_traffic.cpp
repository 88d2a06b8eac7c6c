/*
 * Builds the chain behind the board's sensors: each road's arrivals feed either a SUMO crossing or
 * the queue model, and a board wrapped around that traffic is what the program reads. Opening
 * fills the members of one model alone, so the other methods tell the model by which pointers are
 * set.
 */
#include "realmode/host/lab/board_traffic.h"

#include <random>

#include "realmode/host/lab/day_demand.h"
#include "realmode/host/lab/sumo_library.h"

uint64_t trafficSeed(const TrafficOptions& traffic) {
  if (traffic.seed) return *traffic.seed;
  std::random_device entropy;
  return (static_cast<uint64_t>(entropy()) << 32) | entropy();
}

bool BoardTraffic::open(SimulatedBoard& board, const TrafficOptions& options, uint64_t seed,
                        std::function<int64_t()> pcMicroseconds, std::string& error) {
  for (TrafficRoad road : allRoads) arrivals_[road] = arrivalsFor(options, seed, road);
  if (options.model == TrafficModel::sumo) {
    SumoScenario scenario;
    if (!sumoScenarioOf(options, seed, scenario, error)) return false;
    for (const std::string& file : options.sumoAdditionals) scenario.additionals.push_back(file);
    sumo_ = openSumo(scenario, error, options.sumoGui ? sumoGuiLibraryPath() : sumoLibraryPath());
    if (!sumo_) return false;
    sumoTraffic_ =
        std::make_unique<SumoTraffic>(*sumo_, *arrivals_[trafficLO], *arrivals_[trafficNS]);
    sumoBoard_ = std::make_unique<SumoBoard>(board, *sumoTraffic_, std::move(pcMicroseconds));
    return true;
  }
  traffic_ = std::make_unique<CrossingTraffic>(*arrivals_[trafficLO], *arrivals_[trafficNS],
                                               options.lostMicroseconds);
  trafficBoard_ = std::make_unique<TrafficBoard>(board, *traffic_, std::move(pcMicroseconds));
  return true;
}

// Needs a successful open and, with SUMO, a call before closeSumo, which destroys the board
// returned here.
PortDevice& BoardTraffic::device() {
  if (sumoBoard_) return *sumoBoard_;
  return *trafficBoard_;
}

size_t BoardTraffic::queueLength(int road) {
  if (sumoBoard_) return sumoBoard_->queueNow(road);
  // After closeSumo the SUMO board is gone but its traffic remains, so the queue is then read from
  // the traffic itself.
  return sumoTraffic_ ? sumoTraffic_->queueLength(road) : trafficBoard_->queueNow(road);
}
