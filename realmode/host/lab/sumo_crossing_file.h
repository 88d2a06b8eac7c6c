// A user's own SUMO crossing, described in a small file of KEY = VALUE lines (# begins a
// comment): the network and its additional files (the loops), or a SUMO configuration that
// names them (its own vehicles left out; additional files given here replace its own), the
// light, and each road's loop and route through the crossing, edge by edge. A key left out keeps
// the default crossing's name (light C, loops LO and NS, routes LO_in LO_out and NS_in NS_out);
// files are found from the description's own folder.
//
//   network = town.net.xml
//   additional = town.det.xml
//   light = J7
//   LO.loop = east_stop
//   LO.route = E2 E3
//   NS.loop = north_stop
//   NS.route = N1 N2
#pragma once

#include <string>

#include "realmode/host/lab/sumo_crossing.h"

// The description at path over the scenario's defaults; false with a one-line message in error
// (a file that cannot be read, a line that is no KEY = VALUE, an unknown key, no network or
// configuration or both, a file named that is not there).
bool readSumoCrossing(const std::string& path, SumoScenario& scenario, std::string& error);
