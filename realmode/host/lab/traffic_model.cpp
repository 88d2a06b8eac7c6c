/*
 * Runs the crossing as an event loop: advanceTo takes the earliest due arrival or discharge, one
 * at a time, until none is left up to the instant asked for. An arriving vehicle either queues or
 * goes straight to pass, where discharged ones also end; pass tallies the vehicle and tells the
 * listeners. setLamps and finish advance first, so that earlier events meet the old lamps.
 */
#include "realmode/host/lab/traffic_model.h"

#include <algorithm>

int64_t vehiclesServed(int64_t greenMicroseconds, int64_t lostMicroseconds) {
  int64_t moving = greenMicroseconds - lostMicroseconds;
  // A part of a gap serves nobody: 10 s of green with 3 s lost leaves 7 s and serves 3.
  return moving < 0 ? 0 : moving / CrossingTraffic::dischargeGapMicroseconds;
}

CrossingTraffic::CrossingTraffic(ArrivalSource& lo, ArrivalSource& ns, int64_t lostMicroseconds)
    : lostMicroseconds_(lostMicroseconds) {
  roads_[trafficLO].source = &lo;
  roads_[trafficNS].source = &ns;
  // One vehicle a road is held ahead, so that its instant can be compared with other events.
  for (Road& road : roads_) road.next = road.source->next();
}

int64_t CrossingTraffic::arrivalAt(const Road& road) const {
  // Adding the start to never would give a value that no longer equals it.
  return road.next.arrivesAt == never ? never : start_ + road.next.arrivesAt;
}

void CrossingTraffic::advanceTo(int64_t at) {
  if (started_ && !finished_) {
    for (;;) {
      // The earliest event; a discharge before an arrival of the same instant, LO before NS.
      std::optional<TrafficRoad> road;
      bool isDischarge = false;
      // One past `at` lets events at `at` itself through the strict comparisons, which on a tie
      // keep the event found first.
      int64_t earliest = at + 1;
      for (TrafficRoad r : allRoads) {
        if (roads_[r].nextDischargeAt < earliest) {
          earliest = roads_[r].nextDischargeAt;
          road = r;
          isDischarge = true;
        }
      }
      for (TrafficRoad r : allRoads) {
        if (arrivalAt(roads_[r]) < earliest) {
          earliest = arrivalAt(roads_[r]);
          road = r;
          isDischarge = false;
        }
      }
      if (!road) break;
      now_ = earliest;
      if (isDischarge)
        discharge(*road, earliest);
      else
        arrive(*road, earliest);
    }
  }
  now_ = std::max(now_, at);
}

void CrossingTraffic::arrive(TrafficRoad index, int64_t at) {
  Road& road = roads_[index];
  Vehicle vehicle = road.next;
  // The successor must be in place before returning to the loop, or the same arrival would be
  // found again.
  road.next = road.source->next();
  if (at >= measureFrom_) ++road.tally.arrived;
  if (arrivalListener_) arrivalListener_(index, at);
  // On an open road that still has a queue the vehicle joins the back, a red runner too.
  if (road.open && road.queue.empty()) return pass(index, at, at, false);
  if (!road.open && vehicle.runsRed) return pass(index, at, at, true);
  road.queue.push_back(at);
  if (at >= measureFrom_)
    road.tally.longestQueue =
        std::max(road.tally.longestQueue, static_cast<int64_t>(road.queue.size()));
}

void CrossingTraffic::discharge(TrafficRoad index, int64_t at) {
  Road& road = roads_[index];
  int64_t arrivedAt = road.queue.front();
  road.queue.pop_front();
  // Each discharge schedules the next: three waiting vehicles, the first leaving at 12 s, go at
  // 12, 14 and 16 s.
  road.nextDischargeAt = road.queue.empty() ? never : at + dischargeGapMicroseconds;
  pass(index, at, arrivedAt, false);
}

void CrossingTraffic::pass(TrafficRoad index, int64_t at, int64_t arrivedAt, bool redRunner) {
  RoadTally& tally = roads_[index].tally;
  int64_t waited = at - arrivedAt;
  // The arrival decides whether a vehicle counts, not its passing, so after finish arrived equals
  // passed plus waitingAtEnd.
  if (arrivedAt >= measureFrom_) {
    ++tally.passed;
    if (redRunner) ++tally.redRunners;
    tally.totalWaitMicroseconds += waited;
    tally.longestWaitMicroseconds = std::max(tally.longestWaitMicroseconds, waited);
  }
  const Passing passing{at, index, waited, redRunner};
  for (const auto& listener : listeners_) listener(passing);
}

void CrossingTraffic::setLamps(int64_t at, bool loOpen, bool nsOpen) {
  advanceTo(at);
  if (finished_) return;
  if (!started_) {
    if (!loOpen && !nsOpen) return;
    started_ = true;
    start_ = at;
    now_ = at;  // the vehicles' instants count from here
  }
  const bool open[trafficRoads] = {loOpen, nsOpen};
  for (TrafficRoad r : allRoads) {
    Road& road = roads_[r];
    // Writing the same lamps again must not restart the green or its lost time.
    if (open[r] == road.open) continue;
    road.open = open[r];
    if (road.open) {
      road.openedAt = at;
      // Opened at 10 s with 3 s lost, the first vehicle leaves at 15 s. With no queue nothing is
      // scheduled, as arrivals then pass at once.
      if (!road.queue.empty())
        road.nextDischargeAt = at + lostMicroseconds_ + dischargeGapMicroseconds;
    } else {
      closeGreen(road, at);
      road.nextDischargeAt = never;
    }
  }
}

// A green that opened in the warm-up counts from its end on: its time and the vehicles it
// serves after it.
void CrossingTraffic::closeGreen(Road& road, int64_t at) {
  const int64_t from = std::max(road.openedAt, measureFrom_);
  if (at <= from) return;
  road.tally.greenMicroseconds += at - from;
  // The difference keeps the discharge rhythm of the whole green: open at 0, measured from 5 s and
  // closed at 12 s with nothing lost, it serves 6 − 2 = 4, where 7 s alone would give 3.
  road.tally.servableVehicles += vehiclesServed(at - road.openedAt, lostMicroseconds_) -
                                 vehiclesServed(from - road.openedAt, lostMicroseconds_);
}

void CrossingTraffic::finish(int64_t at) {
  advanceTo(at);
  if (finished_) return;
  finished_ = true;
  if (!started_) return;
  for (Road& road : roads_) {
    RoadTally& tally = road.tally;
    // A green still running has not been tallied yet, since setLamps does that only on closing.
    if (road.open) closeGreen(road, at);
    for (int64_t arrivedAt : road.queue) {
      if (arrivedAt < measureFrom_) continue;
      ++tally.waitingAtEnd;
      tally.totalWaitMicroseconds += at - arrivedAt;
      tally.longestWaitMicroseconds = std::max(tally.longestWaitMicroseconds, at - arrivedAt);
    }
  }
}

int64_t CrossingTraffic::nextChangeAt() const {
  int64_t next = never;
  if (!started_ || finished_) return next;
  for (const Road& road : roads_) next = std::min({next, arrivalAt(road), road.nextDischargeAt});
  return next;
}

PerRoad<RoadTally> fixedPlanTallies(ArrivalSource& lo, ArrivalSource& ns, int64_t duration,
                                    const std::vector<int64_t>& changes, int64_t lostMicroseconds,
                                    int64_t warmUpMicroseconds) {
  CrossingTraffic traffic(lo, ns, lostMicroseconds);
  traffic.measureFrom(warmUpMicroseconds);
  // Opening at 0 starts the traffic there, so the changes, the warm-up and the vehicles' instants
  // share one origin.
  traffic.setLamps(0, true, false);
  bool loOpen = true;
  for (int64_t at : changes) {
    if (at >= duration) break;
    loOpen = !loOpen;
    traffic.setLamps(at, loOpen, !loOpen);
  }
  traffic.finish(duration);
  return traffic.tallies();
}
