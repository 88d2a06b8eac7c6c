// The traffic at the crossing: vehicles arrive on each road; on an open road with no queue a
// vehicle passes at once, on a closed road it joins the road's queue (or, if it is a red
// runner, passes anyway), and when a road opens its queue discharges one vehicle every 2 s,
// the first a start-up lost time and 2 s after the green opens.
// Instants are microseconds on one clock, given in order; the traffic starts when a road
// first opens, and nothing happens until it is asked to move on to an instant.
#pragma once

#include <stdint.h>

#include <array>
#include <deque>
#include <functional>
#include <limits>
#include <vector>

#include "realmode/board_protocol.h"
#include "realmode/host/lab/traffic_arrivals.h"
#include "realmode/host/text/roads.h"

struct RoadTally {
  int64_t arrived = 0;
  int64_t passed = 0;      // red runners included
  int64_t redRunners = 0;  // passed while the road was closed
  int64_t waitingAtEnd = 0;
  // Over every vehicle that arrived; one still waiting at the end counts what it waited so far.
  int64_t totalWaitMicroseconds = 0;
  int64_t longestWaitMicroseconds = 0;
  int64_t longestQueue = 0;
  int64_t greenMicroseconds = 0;
  // The whole vehicles its greens could let go from a queue that never empties: a green of G
  // with lost time L serves floor((G − L) / 2 s). Over the run's time, the road's capacity.
  int64_t servableVehicles = 0;
};

// The vehicles a green of that long serves from a standing queue, at one every 2 s after the
// start-up lost time.
int64_t vehiclesServed(int64_t greenMicroseconds, int64_t lostMicroseconds);

// The sensor lines' value of a vehicle on each road: what a board shows of a passing.
constexpr PerRoad<uint8_t> vehicleSensorValue = {board::sensorsVehicleLO, board::sensorsVehicleNS};

struct Passing {
  int64_t at;
  TrafficRoad road;
  int64_t waitedMicroseconds;
  bool redRunner;
};

class CrossingTraffic {
 public:
  static constexpr int64_t dischargeGapMicroseconds = 2000000;  // a usual saturation flow

  // Each road's vehicles come from its source, at their instants after the traffic starts;
  // a queue starts to move lostMicroseconds after its green opens.
  CrossingTraffic(ArrivalSource& lo, ArrivalSource& ns, int64_t lostMicroseconds = 0);

  // The lamps from `at` on; the vehicles due up to `at` come and go under the lamps before.
  void setLamps(int64_t at, bool loOpen, bool nsOpen);
  void advanceTo(int64_t at);
  // The tallies count from `at` on, a warm-up before it: the vehicles that arrive from then,
  // and the greens' time and servable vehicles from then. Every passing is still told.
  void measureFrom(int64_t at) { measureFrom_ = at; }
  // No vehicle comes or goes after `at`; green time and waits are reckoned up to it.
  void finish(int64_t at);

  // The instant of the first opening, from which the vehicles' instants count.
  int64_t startedAt() const { return start_; }
  // The instant the traffic has been brought up to.
  int64_t now() const { return now_; }
  // The earliest instant at which a vehicle may come or go.
  int64_t nextChangeAt() const;
  const RoadTally& tally(int road) const { return roads_[road].tally; }
  PerRoad<RoadTally> tallies() const { return {tally(trafficLO), tally(trafficNS)}; }
  size_t queueLength(int road) const { return roads_[road].queue.size(); }
  // Each passing is told to every listener, in the order added (the board, the lab's series).
  void onPassing(std::function<void(const Passing&)> listener) {
    listeners_.push_back(std::move(listener));
  }
  // Told of each vehicle as it arrives: its road and instant.
  void onArrival(std::function<void(TrafficRoad road, int64_t at)> listener) {
    arrivalListener_ = std::move(listener);
  }

 private:
  struct Road {
    ArrivalSource* source;
    Vehicle next{never, false};
    std::deque<int64_t> queue;  // arrival instants, first in line first
    bool open = false;
    int64_t openedAt = 0;
    int64_t nextDischargeAt = never;
    RoadTally tally;
  };

  int64_t arrivalAt(const Road& road) const;
  void arrive(TrafficRoad road, int64_t at);
  void discharge(TrafficRoad road, int64_t at);
  void pass(TrafficRoad road, int64_t at, int64_t arrivedAt, bool redRunner);

  void closeGreen(Road& road, int64_t at);

  std::array<Road, trafficRoads> roads_;
  int64_t lostMicroseconds_;
  int64_t measureFrom_ = std::numeric_limits<int64_t>::min();
  bool started_ = false;
  bool finished_ = false;
  int64_t start_ = 0;
  int64_t now_ = 0;
  std::vector<std::function<void(const Passing&)>> listeners_;
  std::function<void(TrafficRoad, int64_t)> arrivalListener_;
};

// The same vehicles under lights that change at the given instants, in order, for `duration`:
// road LO open from 0, and at each instant the other road gets the green. What the traffic
// would have met under a fixed plan instead of the adaptive policy.
PerRoad<RoadTally> fixedPlanTallies(ArrivalSource& lo, ArrivalSource& ns, int64_t duration,
                                    const std::vector<int64_t>& changes,
                                    int64_t lostMicroseconds = 0, int64_t warmUpMicroseconds = 0);
