// The one interface between the lab and its SUMO library (crossing_sumo.so, loaded on request by
// sumo_library.h): a crossing of Eclipse SUMO run in this process, stepped by its caller. The
// library links SUMO and nothing of the lab, so it holds no second copy of the lab's state; the
// lab sees SUMO only through this class and the one factory below.
#pragma once

#include <stdint.h>

#include <string>
#include <vector>

constexpr int sumoRoads = 2;  // road LO, road NS, in the lab's order

// Which light, loops and roads of a SUMO network are the board's.
struct SumoScenario {
  std::string network;        // a .net.xml file
  std::string configuration;  // or a .sumocfg, its own routes left out
  std::vector<std::string>
      additionals;  // the loops' file(s); with a configuration, in place of its own
  std::string light = "C";
  std::string loops[sumoRoads] = {"LO", "NS"};
  // Each road's route through the crossing, edge by edge: the first edge holds its loop.
  std::vector<std::string> routes[sumoRoads] = {{"LO_in", "LO_out"}, {"NS_in", "NS_out"}};
  double stepSeconds = 0.1;
  uint64_t seed = 0;
};

// SUMO's own controller, instead of the board, driving the light: its static program (a green
// of each road in turn, LO first) or its actuated program (greens between a minimum and a
// maximum, ended when no vehicle has come for the passing time).
struct SumoProgram {
  bool actuated = false;
  double greenSeconds[sumoRoads] = {30, 30};  // static; actuated: the first phases' own
  double minGreenSeconds = 0;
  double maxGreenSeconds = 0;
  double passingSeconds = 0;
};

// A vehicle over a road's stop-line loop during a step.
struct SumoCrossingVehicle {
  double seconds;       // its instant on SUMO's clock
  double delaySeconds;  // from its arrival to the loop, beyond its free drive there
  bool onRed;           // its road's light was red
};

// What one step did.
struct SumoStep {
  double seconds = 0;  // SUMO's time after the step
  std::vector<SumoCrossingVehicle> crossed[sumoRoads];
  int halting[sumoRoads] = {0, 0};   // vehicles standing on the road's lanes after the step
  int departed[sumoRoads] = {0, 0};  // vehicles that entered the network during the step
  int emergencyBrakings = 0;         // vehicles that began an emergency braking
};

class SumoCrossing {
 public:
  virtual ~SumoCrossing() = default;
  // The board's lamps, until the next call: each road's links green or red.
  virtual void setGreen(bool lo, bool ns) = 0;
  // SUMO's own controller drives the light from now on; false with error when SUMO refuses it.
  virtual bool useProgram(const SumoProgram& program, std::string& error) = 0;
  // A vehicle of the road that asked to enter at askedSeconds of SUMO's clock enters from
  // departSeconds on (not before the next step); when its road's first lane is full it waits to
  // enter. Its delay is reckoned from when it asked.
  virtual void addVehicle(int road, double departSeconds, double askedSeconds) = 0;
  // One step of stepSeconds.
  virtual void step(SumoStep& result) = 0;
  virtual double seconds() const = 0;
  // Whether the road's links are green now.
  virtual bool green(int road) const = 0;
};

// The library's factory: a crossing started on the scenario, or nullptr with error (a bad
// network, a missing light or loop, a road the light does not control). SUMO runs one
// simulation in a process: a second open while one lives fails.
extern "C" SumoCrossing* openSumoCrossing(const SumoScenario& scenario, std::string& error);
using OpenSumoCrossing = SumoCrossing* (*)(const SumoScenario&, std::string&);
constexpr const char* openSumoCrossingSymbol = "openSumoCrossing";
