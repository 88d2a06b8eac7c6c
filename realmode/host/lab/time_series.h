// A simulated run over time, for plotting the day: a row a step (a minute unless asked) with
// each road's queue at the step's end, its arrivals and departures in the step (red runners
// among the departures), the policy level shown at the step's end and each road's green time
// in the step. Instants are the PC's; the first step starts at the traffic's start.
#pragma once

#include <stdint.h>

#include <string>
#include <vector>

#include "realmode/host/lab/program_observer.h"
#include "realmode/host/lab/traffic_model.h"

class TimeSeries {
 public:
  // Listens to the traffic's arrivals and passings; the phases come through onPhase.
  explicit TimeSeries(CrossingTraffic& traffic);
  void onPhase(const ObservedPhase& phase) { phases_.push_back(phase); }

  // The rows from `start` over `duration`, `step` each, as CSV with its header.
  std::string csv(int64_t start, int64_t duration, int64_t step) const;

 private:
  std::vector<int64_t> arrivals_[trafficRoads];
  std::vector<int64_t> departures_[trafficRoads];
  std::vector<ObservedPhase> phases_;
};
