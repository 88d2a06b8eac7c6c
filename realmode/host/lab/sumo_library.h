// SUMO's board library (crossing_sumo.so) and the default SUMO crossing, found from the
// executable's own place as its message catalogues are: the installed library and network under
// the prefix of bin/, else the build's, beside the executable. The library is opened on the
// first request only, so a run that asks nothing of SUMO loads nothing of it. A build without
// SUMO has sumo_unavailable.cpp instead: no library paths, no default crossing, and every
// crossing on SUMO refused by sumoScenarioOf and openSumo with the same message.
#pragma once

#include <memory>
#include <string>

#include "realmode/host/lab/sumo_crossing.h"
#include "realmode/host/lab/traffic_options.h"

std::string sumoLibraryPath();
// The same board in SUMO's own window (crossing_sumo_gui.so, a sumo-gui process).
std::string sumoGuiLibraryPath();
// The folder of the default crossing's network and loops.
std::string defaultSumoFolder();

// The default crossing's scenario (the network and loops in `folder`), with the step and seed.
SumoScenario defaultSumoScenario(double stepSeconds, uint64_t seed,
                                 const std::string& folder = defaultSumoFolder());

// The crossing the traffic options ask for, the default or a user's own, with the lab's step
// and that seed; false with a one-line message in error when a user's own cannot be read.
bool sumoScenarioOf(const TrafficOptions& options, uint64_t seed, SumoScenario& scenario,
                    std::string& error);

// A crossing started on the scenario by the library at `library`, or nullptr with a one-line
// message in error (no SUMO library on this machine, or SUMO refusing the scenario).
std::unique_ptr<SumoCrossing> openSumo(const SumoScenario& scenario, std::string& error,
                                       const std::string& library = sumoLibraryPath());
