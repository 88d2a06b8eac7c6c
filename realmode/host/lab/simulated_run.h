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
#include "realmode/host/lab/board_traffic.h"
#include "realmode/host/lab/lab_program.h"
#include "realmode/host/lab/program_observer.h"
#include "realmode/host/lab/traffic_options.h"
#include "realmode/host/lab/traffic_summary.h"
#include "realmode/host/machine/machine.h"

// The virtual PC of a simulated run starts at local midnight of the host's day, so that a
// seed repeats the run exactly (a day's run never meets the tick count's midnight wrap).
VirtualClock simulationClock();

// What one simulated run is asked: the program it runs, its traffic, where the simulated board
// is, how long the run lasts, and the seed of its traffic.
struct RunRequest {
  LabProgram program;
  TrafficOptions traffic;
  uint16_t boardBase;
  int64_t durationMicroseconds;  // measured, after the warm-up
  uint64_t seed;
  int64_t warmUpMicroseconds = 0;  // run first and not counted
  // On SUMO, its anchors at once in processes of their own: for a run alone on the machine.
  bool anchorsInProcessesOfTheirOwn = false;
};

// The keys with which an operator starts the signal with the program driving the board at a
// base: the main menu's start, after the configuration's port selection unless the base is
// LPT1's, where the program starts. "" when the program cannot drive a board at that base.
std::string startKeysFor(uint16_t base);

struct SimulatedRun {
  int status;  // the program's exit status
  TrafficSummary summary;
  std::string error;  // why there is no summary (SUMO could not run its anchors); "" with one
};

// What a run's observer saw of each phase, for a time series.
using PhaseListener = std::function<void(const ObservedPhase&)>;
// Puts a run's devices on the machine's bus, with any taps of theirs.
using DeviceAttacher = std::function<void(Machine&)>;

// The board with its traffic at the request's base, and nothing else.
DeviceAttacher boardAlone(const RunRequest& request, BoardTraffic& traffic);

// traffic: opened for the request on clock's time; attach puts it (and any other device) on
// the machine.
SimulatedRun runSimulated(const RunRequest& request, BoardTraffic& traffic,
                          const DeviceAttacher& attach, VirtualClock& clock,
                          const PhaseListener& onPhase = nullptr);

// runSimulated with the run's time series (time_series.h) as CSV in `series`, a row each
// stepMicroseconds.
SimulatedRun runSimulatedWithSeries(const RunRequest& request, BoardTraffic& traffic,
                                    const DeviceAttacher& attach, VirtualClock& clock,
                                    int64_t stepMicroseconds, std::string& series);

// A run of the request on a simulated board of its own: its summary alone. False with a
// one-line message in error, and no run, when its traffic cannot open (SUMO missing, a bad
// network) or its summary cannot be made.
bool simulateOnce(const RunRequest& request, TrafficSummary& summary, std::string& error);
