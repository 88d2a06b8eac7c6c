// crossing --simulate DURATION: the program on virtual time, with the options' traffic, as an
// operator would run it: the board's port chosen at the configuration menu unless it is LPT1's,
// 1 starts the signal, DURATION of the PC's time passes, q ends the
// run and 3 the program. No terminal and no real time: it goes as fast as the processor
// does. The traffic and the observer stop at the end of DURATION, and the summary covers
// DURATION from the program's first write that opens a road.
#pragma once

#include <stdint.h>

#include <functional>
#include <string>

#include "realmode/host/devices/virtual_clock.h"
#include "realmode/host/lab/crossing_devices.h"
#include "realmode/host/lab/crossing_setup.h"
#include "realmode/host/lab/traffic_summary.h"

// The virtual PC of a simulated run starts at local midnight of the host's day, so that a
// seed repeats the run exactly (a day's run never meets the tick count's midnight wrap).
VirtualClock simulationClock();

struct SimulatedRun {
  int status;  // the program's exit status
  TrafficSummary summary;
};

// What a run's observer saw of each phase, for a time series.
using PhaseListener = std::function<void(const ObservedPhase&)>;

// devices: opened for the options on clock's time, not yet attached.
SimulatedRun runSimulated(const CrossingSetup& options, uint64_t seed, CrossingDevices& devices,
                          VirtualClock& clock, const PhaseListener& onPhase = nullptr);

// runSimulated with the run's time series (time_series.h) as CSV in `series`, a row each
// options.batch.seriesStepMicroseconds.
SimulatedRun runSimulatedWithSeries(const CrossingSetup& options, uint64_t seed,
                                    CrossingDevices& devices, VirtualClock& clock,
                                    std::string& series);

// A run of the options' set-up with that seed, no trace: its summary alone.
TrafficSummary simulateOnce(const CrossingSetup& options, uint64_t seed);
