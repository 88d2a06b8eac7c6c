// SUMO's own controllers as the anchors of a program's run on SUMO: the same vehicles (the same
// rates and seed) on the same crossing under SUMO's static program for each level's split,
// timed as the program times its greens, and under SUMO's actuated program.
#pragma once

#include <stdint.h>

#include <array>
#include <string>
#include <vector>

#include "realmode/host/lab/actuated_control.h"
#include "realmode/host/lab/fixed_plans.h"
#include "realmode/host/lab/sumo_crossing.h"
#include "realmode/host/lab/sumo_traffic.h"

// SUMO's actuated program takes the lab's actuated controller's settings (actuated_control.h):
// greens of 10 s to 50 s, each kept while vehicles come at most 3 s apart (SUMO's passing
// time, its own detectors 2 s of driving before the stop line).
struct SumoAnchor {
  PerRoad<RoadTally> tallies{};
  SumoFigures figures;
};

// A plan's greens as SUMO's static program takes them: each road's first green as the plan
// times it from the traffic's start, to SUMO's step.
SumoProgram staticProgramOf(const SignalPlan& plan, const LightsTiming& timing);
SumoProgram actuatedProgram(const ActuatedSettings& settings = ActuatedSettings{});

// The vehicles of those rates and seed for `duration` on the scenario under the program; false
// with error when SUMO cannot run it.
bool runSumoAnchor(const SumoScenario& scenario, const SumoProgram& program,
                   const PerRoad<double>& vehiclesPerMinute, uint64_t seed, int64_t duration,
                   SumoAnchor& anchor, std::string& error);

// Each program's anchor, in order; inProcessesOfTheirOwn runs them at once, each in a process
// forked for it (a run alone, whose other cores are idle), else one after the other here.
// False with error when one cannot be run.
bool runSumoAnchors(const SumoScenario& scenario, const std::vector<SumoProgram>& programs,
                    const PerRoad<double>& vehiclesPerMinute, uint64_t seed, int64_t duration,
                    bool inProcessesOfTheirOwn, std::vector<SumoAnchor>& anchors,
                    std::string& error);
