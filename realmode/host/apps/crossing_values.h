// The values of crossing's options that are more than a number, a length of time or a file
// name: each is read by the parser its option's row names (crossing_options.cpp), into the
// options, and answers "" or the option's error.
#pragma once

#include <string>

#include "realmode/host/apps/crossing_options.h"

using CrossingValueReader = std::string(CrossingOptions& o, const std::string& value,
                                        const CrossingOptionRow& row);

// ADDR, or none: the simulated board's place.
CrossingValueReader readBoard;
// ADDR=DEVICE: a real parallel port, one more each time.
CrossingValueReader readParport;
// queue or sumo.
CrossingValueReader readModel;
// The built-in day by its name, or the periods of a CSV file.
CrossingValueReader readDemand;
// LO=R,NS=R in either order; a road left out has no traffic.
CrossingValueReader readTraffic;
// LO=A..B/STEP,NS=C..D/STEP in either order, both roads; a road's one rate as LO=A.
CrossingValueReader readSweep;
// K/N: share K of N.
CrossingValueReader readCells;
// A length of time, or 0 for none.
CrossingValueReader readWarmUp;
// Seconds, whole or with a fraction, into the traffic's microseconds.
CrossingValueReader readLostTime;
// P% of the best fixed plan's mean wait, or Ns.
CrossingValueReader readPrecision;
