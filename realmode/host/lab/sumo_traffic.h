// The traffic of a SUMO crossing on the lab's clock: each road's vehicles from its source ask to
// enter the network at their instants after the traffic starts, SUMO moves them a step at a
// time, and each vehicle over a road's stop-line loop is a passing. Its tallies are the queue
// model's (so that the summaries compare the two alike) and SUMO's own figures beside them:
// a vehicle's wait is the time it stands still (speed under 0.1 m/s, SUMO's waiting time) or
// waits to enter; its delay, the time it lost up to the stop line against its free drive.
#pragma once

#include <stdint.h>

#include <deque>
#include <functional>
#include <vector>

#include "realmode/host/lab/sumo_crossing.h"
#include "realmode/host/lab/traffic_arrivals.h"
#include "realmode/host/lab/traffic_model.h"

// SUMO's own figures of a road, beside its RoadTally.
struct SumoRoadFigures {
  int64_t enteredOnRed = 0;
  int64_t waitingToEnterAtEnd = 0;     // asked to enter, not yet in the network
  int64_t totalDelayMicroseconds = 0;  // over the vehicles that passed
};

struct SumoFigures {
  PerRoad<SumoRoadFigures> roads;
  int64_t emergencyBrakings = 0;
};

// The step that sets the lab's SUMO crossings. SUMO moves its vehicles by the ballistic update
// (sumo_crossing.cpp), under which a queue's discharge no longer depends on the step: 1.84 s a
// vehicle at 0.1 s, 0.2 s and 0.25 s alike, where the default update gives 1.51 s at 0.1 s and
// 2 s at 1 s. So the step is the longest that keeps it, 0.25 s: two steps to a vehicle's
// half-second pulse on the board, at 40% of the cost of 0.1 s.
constexpr double sumoStepSeconds = 0.25;
// A queue's discharge on the default crossing, measured: the nth vehicle of a standing queue
// over the stop line 1.8 s + n × 1.84 s after the green opens (1,960 an hour of green, 14 or
// 15 in the program's 30 s). A road's capacity is what its greens could let go at that rate.
constexpr double sumoSaturationHeadwaySeconds = 1.84;
constexpr double sumoStartUpLossSeconds = 1.8;

class SumoTraffic {
 public:
  // crossing: opened on the step; its vehicles come from the two sources.
  SumoTraffic(SumoCrossing& crossing, ArrivalSource& lo, ArrivalSource& ns);

  // The traffic starts at `at` on the lab's clock: SUMO's time 0.
  void start(int64_t at);
  bool started() const { return started_; }
  // Every step that ends by `at` is done.
  void advanceTo(int64_t at);
  // No step after `at`; waits are reckoned up to it.
  void finish(int64_t at);
  // The board's lamps from the next step on.
  void setGreen(int64_t at, bool lo, bool ns);

  // The end of the next step; never before the start and after the finish.
  int64_t nextStepAt() const;
  int64_t startedAt() const { return start_; }
  const RoadTally& tally(TrafficRoad road) const { return tallies_[road]; }
  const PerRoad<RoadTally>& tallies() const { return tallies_; }
  const SumoFigures& figures() const { return figures_; }
  // The road's queue after the last step: the vehicles standing on it and those waiting to
  // enter it.
  size_t queueLength(int road) const {
    return static_cast<size_t>(halting_[road] + asked_[road] - departed_[road]);
  }
  // The vehicles that have entered the road so far.
  int64_t entered(int road) const { return departed_[road]; }
  // Each passing, in order, at its instant on the lab's clock.
  void onPassing(std::function<void(const Passing&)> listener) {
    passingListeners_.push_back(std::move(listener));
  }
  // After each step, with the instant of its start on the lab's clock.
  void onStep(std::function<void(int64_t stepStart)> listener) {
    stepListeners_.push_back(std::move(listener));
  }

 private:
  void step();
  void endGreen(TrafficRoad road);
  int64_t labInstantOf(double seconds) const;

  SumoCrossing& crossing_;
  ArrivalSource* sources_[trafficRoads];
  Vehicle next_[trafficRoads];
  int64_t stepMicroseconds_;
  bool started_ = false;
  bool finished_ = false;
  int64_t start_ = 0;
  int64_t steps_ = 0;
  int64_t asked_[trafficRoads] = {0, 0};     // vehicles that asked to enter so far
  int64_t departed_[trafficRoads] = {0, 0};  // and that entered
  // The instants at which those not yet given to SUMO asked, on the traffic's clock.
  std::deque<int64_t> waitingToEnter_[trafficRoads];
  int halting_[trafficRoads] = {0, 0};
  int64_t greenSteps_[trafficRoads] = {0, 0};  // of the green going on
  PerRoad<RoadTally> tallies_{};
  SumoFigures figures_;
  SumoStep result_;
  std::vector<std::function<void(const Passing&)>> passingListeners_;
  std::vector<std::function<void(int64_t)>> stepListeners_;
};
