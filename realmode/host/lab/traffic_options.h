// The traffic on the simulated board's sensors, as a set-up asks for it: each road's rate, the
// share of red runners, the start-up lost time, the seed, and who moves the vehicles (the lab's
// queue model or a crossing of SUMO).
#pragma once

#include <stdint.h>

#include <optional>
#include <string>
#include <vector>

#include "realmode/host/text/roads.h"

constexpr double maxVehiclesPerMinute = 60;
constexpr double defaultRedRunnerShare = 0.02;
// A queue's start-up lost time at each green, the usual figure of the field's capacity manuals.
constexpr int64_t defaultLostMicroseconds = 2000000;
constexpr double maxLostSeconds = 10;

// A period of demand through the day: from its instant (after the traffic starts) until the
// next period's, vehicles arrive on each road at these rates.
struct DemandPeriod {
  int64_t fromMicroseconds;
  PerRoad<double> vehiclesPerMinute;
};
constexpr int maxDemandPeriods = 48;

// Who moves the vehicles: the lab's own queue model, or a crossing of Eclipse SUMO; by their
// names as the options and the JSON write them.
enum class TrafficModel { queue, sumo };
constexpr const char* trafficModelNames[] = {"queue", "sumo"};
inline const char* trafficModelName(TrafficModel model) {
  return trafficModelNames[static_cast<int>(model)];
}
// The model a name gives; none for any other text.
inline std::optional<TrafficModel> trafficModelNamed(const std::string& name) {
  for (TrafficModel model : {TrafficModel::queue, TrafficModel::sumo})
    if (name == trafficModelName(model)) return model;
  return std::nullopt;
}

struct TrafficOptions {
  bool on = false;                             // traffic asked for
  PerRoad<double> vehiclesPerMinute = {0, 0};  // of the PC's time
  double redRunnerShare = defaultRedRunnerShare;
  int64_t lostMicroseconds = defaultLostMicroseconds;  // of every policy alike
  std::optional<uint64_t> seed;                        // none: a new one
  TrafficModel model = TrafficModel::queue;
  std::vector<std::string> sumoAdditionals;  // more of SUMO's additional files (its outputs)
  // Rates that change through the day, the first period from 0; empty: the steady rates above,
  // which are then the demand's mean over the run.
  std::vector<DemandPeriod> demand;
  std::string demandName;    // the built-in day's name, or the file's
  bool sumoGui = false;      // SUMO's own window beside a real-time run
  std::string sumoCrossing;  // a user's own SUMO crossing (sumo_crossing_file.h); "": the default
};

// The seed of the traffic: the one given, else a new one.
uint64_t trafficSeed(const TrafficOptions& traffic);
