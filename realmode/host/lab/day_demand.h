// Demand that changes through the day: periods of steady rates, read from a CSV file (from,
// road LO's rate, road NS's rate: "from" a time of day H:MM after the traffic starts, or
// seconds) or the built-in commuter day, and the random arrivals they make — a Poisson process
// whose rate steps at each period's start (the gaps drawn in the process's own time, so that a
// seed gives the same vehicles everywhere).
#pragma once

#include <stdint.h>

#include <memory>
#include <random>
#include <string>
#include <vector>

#include "realmode/host/lab/traffic_arrivals.h"
#include "realmode/host/lab/traffic_options.h"

// The built-in day, by name: "commuter", a quiet night, a morning peak on road LO, an even
// day, an evening peak on road NS, a quiet evening.
constexpr const char* commuterDayName = "commuter";
std::vector<DemandPeriod> commuterDay();

// The periods of a CSV text, in order from 0; false with a one-line message (its line) in
// error when it is not one.
bool parseDemand(const std::string& text, std::vector<DemandPeriod>& periods, std::string& error);

// Each road's mean rate over [0, duration) under the periods.
void meanRates(const std::vector<DemandPeriod>& periods, int64_t duration,
               PerRoad<double>& vehiclesPerMinute);

// The period that holds the instant.
const DemandPeriod& periodAt(const std::vector<DemandPeriod>& periods, int64_t at);

class DemandArrivals : public ArrivalSource {
 public:
  DemandArrivals(std::vector<DemandPeriod> periods, double redRunnerShare, uint64_t seed,
                 TrafficRoad road);
  Vehicle next() override;

 private:
  std::vector<DemandPeriod> periods_;
  TrafficRoad road_;
  double redRunnerShare_;
  std::mt19937_64 random_;
  size_t period_ = 0;
  double clockMicroseconds_ = 0;  // the last arrival, unrounded
};

// The arrivals of a road as the options ask: steady, or the demand's.
std::unique_ptr<ArrivalSource> arrivalsFor(const TrafficOptions& traffic, uint64_t seed,
                                           TrafficRoad road);
