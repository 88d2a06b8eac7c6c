// How crossing's virtual PC is set up, and what the lab is asked of it. What the PC is: which
// device sits at which parallel-port address, an optional trace file, how fast the PC's clock
// runs, the traffic on the simulated board's sensors. What the lab is asked: a simulated run on
// virtual time, its repetitions, a sweep of rates or a share of one, a time series. The
// executable's options fill them in; the devices and the lab's runs read them. The program
// itself never sees them.
#pragma once

#include <stdint.h>

#include <optional>
#include <string>
#include <vector>

#include "realmode/host/lab/sweep.h"
#include "realmode/host/lab/traffic_options.h"
#include "realmode/parallel_ports.h"

constexpr uint16_t defaultBoardBase = parallel_ports::lpt1;
constexpr int maxSpeed = 100;
// A simulated run's warm-up: the queues start empty, as a crossing's do only in the small
// hours; 15 minutes is the usual warm-up of the field's simulation guidelines, many cycles and
// long enough for the queues to reach their level below capacity.
constexpr int64_t defaultWarmUpMicroseconds = 15LL * 60 * 1000000;

struct ParportOption {
  uint16_t base;
  std::string device;  // e.g. /dev/parport0
};

// What the PC is.
struct PcSetup {
  bool board = true;  // a simulated board at boardBase
  uint16_t boardBase = defaultBoardBase;
  std::vector<ParportOption> parports;
  std::string traceFile;  // empty: no trace
  int speed = 1;          // the PC's clock runs this many times as fast as real time
  TrafficOptions traffic;
};

// What the lab is asked: simulated runs in numbers, repetitions with seeds derived from the
// first, a grid of rates, the share of the grid that one machine runs, a time series of one run.
struct LabRequest {
  int64_t simulateMicroseconds = 0;  // > 0: a simulated run of that long, no terminal
  int64_t warmUpMicroseconds = defaultWarmUpMicroseconds;  // before it, not counted
  int runs = 1;  // seeds: the traffic's, then ones derived from it
  bool sweep = false;
  PerRoad<RateRange> rates;  // road LO's, road NS's
  int shareIndex = 1;        // this share of the grid's cells, 1 to shareCount
  int shareCount = 1;
  std::optional<int> threads;  // none: a thread per core
  std::string seriesFile;
  int64_t seriesStepMicroseconds = 60000000;
  // With a target, runs is the most runs a cell may measure, after the pilot's.
  PrecisionTarget precision;
};
