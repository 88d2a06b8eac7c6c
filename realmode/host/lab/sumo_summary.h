// The part of a summary that runs on SUMO add: the program against SUMO's static programs of the
// levels' splits and its actuated program, with SUMO's own figures (mean wait and delay, vehicles
// that entered on red beside the program's stamps, emergency brakings, vehicles still waiting to
// enter), as a table for people or as the JSON summary's "sumo" object.
#pragma once

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "realmode/host/lab/traffic_summary.h"

// runs: runs on SUMO of the same traffic, seeds in order (the means of the runs are shown).
std::string sumoSummaryText(const std::vector<TrafficSummary>& runs);
nlohmann::ordered_json sumoSummaryJson(const std::vector<TrafficSummary>& runs);
