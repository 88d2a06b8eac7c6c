// A simulated run over time, for plotting the day: a row a step (a minute unless asked) with
// each road's queue at the step's end, its arrivals and departures in the step (red runners
// among the departures), the policy level shown at the step's end and each road's green time
// in the step. Instants are the PC's; the first step starts at the traffic's start.
#pragma once

#include <stdint.h>

#include <string>
#include <utility>
#include <vector>

#include "realmode/host/lab/program_observer.h"
#include "realmode/host/lab/sumo_traffic.h"
#include "realmode/host/lab/traffic_model.h"

class TimeSeries {
 public:
  // Listens to the queue model's arrivals and passings; the phases come through onPhase.
  explicit TimeSeries(CrossingTraffic& traffic);
  // On SUMO: a road's arrivals are the vehicles that entered the network, its departures those
  // over its stop-line loop, and its queue SUMO's after each step (standing on the road or
  // waiting to enter it).
  explicit TimeSeries(SumoTraffic& traffic);
  TimeSeries(const TimeSeries&) = delete;  // its listeners know it by its address
  TimeSeries& operator=(const TimeSeries&) = delete;
  void onPhase(const ObservedPhase& phase) { phases_.push_back(phase); }

  // The rows from `start` over `duration`, `step` each, as CSV with its header.
  std::string csv(int64_t start, int64_t duration, int64_t step) const;

 private:
  int64_t queueBefore(int road, int64_t at) const;

  std::vector<int64_t> arrivals_[trafficRoads];
  std::vector<int64_t> departures_[trafficRoads];
  // On SUMO, each change of a road's queue: the instant of the step that made it, the queue.
  bool sampledQueues_ = false;
  std::vector<std::pair<int64_t, int64_t>> queues_[trafficRoads];
  std::vector<ObservedPhase> phases_;
};
