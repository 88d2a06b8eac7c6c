// The lab's runs that a set-up asks for: a simulated run's request, the sweep's settings and
// its runs, with the traffic's seed.
#pragma once

#include <stdint.h>

#include <vector>

#include "realmode/host/lab/simulated_run.h"
#include "realmode/host/lab/sweep.h"
#include "realmode/host/rig/crossing_setup.h"

// A simulated run of the PC as set up, for the lab's duration, with that seed.
RunRequest runRequest(const PcSetup& pc, const LabRequest& lab, uint64_t seed);
// The sweep that the lab is asked (its grid, runs and share), with that seed.
SweepSettings sweepSettings(const PcSetup& pc, const LabRequest& lab, uint64_t seed);
// The runs of that sweep's share, cell by cell.
std::vector<RunRequest> sweepRequests(const PcSetup& pc, const LabRequest& lab, uint64_t seed);
// One request a cell of that share, for runs chosen to a precision.
std::vector<RunRequest> sweepCellRequests(const PcSetup& pc, const LabRequest& lab, uint64_t seed);
