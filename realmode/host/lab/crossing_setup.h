// How crossing's virtual PC is set up: which device sits at which parallel-port address, an
// optional trace file, how fast the PC's clock runs, the traffic on the simulated board's
// sensors, and a simulated run on virtual time. The executable's options fill it in; the
// devices and the simulated run read it. The program itself never sees it.
#pragma once

#include <stdint.h>

#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "realmode/parallel_ports.h"
#include "realmode/run_keys.h"

constexpr uint16_t defaultBoardBase = parallel_ports::lpt1;
constexpr int maxSpeed = 100;
constexpr double maxVehiclesPerMinute = 60;
constexpr double defaultRedRunnerShare = 0.02;
// A queue's start-up lost time at each green, the usual figure of the field's capacity manuals.
constexpr int64_t defaultLostMicroseconds = 2000000;

// The keys with which an operator starts the signal with the program driving the board at a
// base: the main menu's start, after the configuration's port selection unless the base is
// LPT1's, where the program starts. "" when the program cannot drive a board at that base.
inline std::string startKeysFor(uint16_t base) {
  for (size_t i = 0; i < std::size(parallel_ports::lpts); ++i) {
    if (parallel_ports::lpts[i] != base) continue;
    std::string keys;
    if (i > 0)
      keys = {char(menuKeys::configuration), char(menuKeys::selectPort),
              char(menuKeys::firstPort + i)};
    return keys + char(menuKeys::startSignal);
  }
  return "";
}

struct ParportOption {
  uint16_t base;
  std::string device;  // e.g. /dev/parport0
};

struct TrafficOptions {
  bool on = false;                       // --traffic given
  double vehiclesPerMinute[2] = {0, 0};  // road LO, road NS, of the PC's time
  double redRunnerShare = defaultRedRunnerShare;
  int64_t lostMicroseconds = defaultLostMicroseconds;  // of every policy alike
  std::optional<uint64_t> seed;                        // none: a new one
};

// Rates of one road for a sweep: from, from + step, ... up to `to`.
struct RateRange {
  double from = 0;
  double to = 0;
  double step = 1;
};

// Simulated runs in numbers: repetitions with seeds derived from the first, a grid of rates,
// the share of the grid that one machine runs, and a time series of one run.
struct LabBatch {
  int runs = 1;  // seeds: the traffic's, then ones derived from it
  bool sweep = false;
  RateRange rates[2];  // road LO's, road NS's
  int shareIndex = 1;  // this share of the grid's cells, 1 to shareCount
  int shareCount = 1;
  bool csv = false;            // the sweep's table as CSV
  std::optional<int> threads;  // none: a thread per core
  bool merge = false;          // the shares' JSON on standard input into one sweep
  std::string seriesFile;
  int64_t seriesStepMicroseconds = 60000000;
};

// Who moves the vehicles: the lab's own queue model, or a crossing of Eclipse SUMO.
enum class TrafficModel { queue, sumo };

struct CrossingSetup {
  bool board = true;  // a simulated board at boardBase
  uint16_t boardBase = defaultBoardBase;
  std::vector<ParportOption> parports;
  std::string traceFile;  // empty: no trace
  int speed = 1;          // the PC's clock runs this many times as fast as real time
  TrafficOptions traffic;
  int64_t simulateMicroseconds = 0;  // > 0: a simulated run of that long, no terminal
  bool json = false;                 // the simulated run's summary as JSON
  LabBatch batch;
  TrafficModel model = TrafficModel::queue;
  std::vector<std::string> sumoAdditionals;  // more of SUMO's additional files (its outputs)
};

// One simulated run: a set-up and the seed of its traffic.
struct RunRequest {
  CrossingSetup setup;
  uint64_t seed;
};
