#include "realmode/host/lab/sumo_traffic.h"

#include <math.h>

#include <algorithm>

#include "realmode/host/text/host_facts.h"

SumoTraffic::SumoTraffic(SumoCrossing& crossing, ArrivalSource& lo, ArrivalSource& ns)
    : crossing_(crossing),
      sources_{&lo, &ns},
      next_{lo.next(), ns.next()},
      stepMicroseconds_(llround(sumoStepSeconds * microsecondsPerSecond)) {}

void SumoTraffic::start(int64_t at) {
  if (started_) return;
  started_ = true;
  start_ = at;
}

int64_t SumoTraffic::labInstantOf(double seconds) const {
  return start_ + llround(seconds * microsecondsPerSecond);
}

int64_t SumoTraffic::nextStepAt() const {
  if (!started_ || finished_) return never;
  return start_ + (steps_ + 1) * stepMicroseconds_;
}

void SumoTraffic::advanceTo(int64_t at) {
  while (nextStepAt() <= at) step();
}

void SumoTraffic::setGreen(int64_t at, bool lo, bool ns) {
  advanceTo(at);
  if (!finished_) crossing_.setGreen(lo, ns);
}

void SumoTraffic::step() {
  const int64_t stepStart = steps_ * stepMicroseconds_;  // on the traffic's clock
  const int64_t stepEnd = stepStart + stepMicroseconds_;
  for (TrafficRoad road : allRoads) {
    // A vehicle asks to enter in the step that holds its instant.
    while (next_[road].arrivesAt < stepEnd) {
      waitingToEnter_[road].push_back(std::max(next_[road].arrivesAt, stepStart));
      ++asked_[road];
      ++tallies_[road].arrived;
      next_[road] = sources_[road]->next();
    }
    // SUMO is given a road's vehicles one at a time, each once the one before it has entered:
    // those behind wait to enter here, in order, as they would there, where SUMO would try
    // every one of them at each step.
    std::deque<int64_t>& waiting = waitingToEnter_[road];
    const int64_t given = asked_[road] - static_cast<int64_t>(waiting.size());
    if (given == departed_[road] && !waiting.empty()) {
      const int64_t asked = waiting.front();
      waiting.pop_front();
      crossing_.addVehicle(road, secondsOf(std::max(asked, stepStart)), secondsOf(asked));
    }
    if (crossing_.green(road)) {
      tallies_[road].greenMicroseconds += stepMicroseconds_;
      ++greenSteps_[road];
    } else {
      endGreen(road);
    }
  }
  crossing_.step(result_);
  ++steps_;
  figures_.emergencyBrakings += result_.emergencyBrakings;
  for (TrafficRoad road : allRoads) {
    RoadTally& tally = tallies_[road];
    departed_[road] += result_.departed[road];
    halting_[road] = result_.halting[road];
    const int64_t waitingToEnter = asked_[road] - departed_[road];
    tally.totalWaitMicroseconds += (result_.halting[road] + waitingToEnter) * stepMicroseconds_;
    tally.longestQueue = std::max<int64_t>(tally.longestQueue, result_.halting[road]);
    for (const SumoCrossingVehicle& vehicle : result_.crossed[road]) {
      const int64_t delay = llround(std::max(vehicle.delaySeconds, 0.0) * microsecondsPerSecond);
      ++tally.passed;
      tally.longestWaitMicroseconds = std::max(tally.longestWaitMicroseconds, delay);
      figures_.roads[road].totalDelayMicroseconds += delay;
      if (vehicle.onRed) {
        ++tally.redRunners;
        ++figures_.roads[road].enteredOnRed;
      }
      const Passing passing{labInstantOf(vehicle.seconds), road, delay, vehicle.onRed};
      for (const auto& listener : passingListeners_) listener(passing);
    }
  }
  for (const auto& listener : stepListeners_) listener(start_ + (steps_ - 1) * stepMicroseconds_);
}

// The vehicles a green could let go from a queue that never empties.
void SumoTraffic::endGreen(TrafficRoad road) {
  if (greenSteps_[road] == 0) return;
  const double seconds = double(greenSteps_[road]) * sumoStepSeconds - sumoStartUpLossSeconds;
  tallies_[road].servableVehicles +=
      seconds > 0 ? static_cast<int64_t>(floor(seconds / sumoSaturationHeadwaySeconds)) : 0;
  greenSteps_[road] = 0;
}

void SumoTraffic::finish(int64_t at) {
  advanceTo(at);
  if (finished_) return;
  finished_ = true;
  for (TrafficRoad road : allRoads) {
    endGreen(road);
    // Those standing in the road's queue or waiting to enter it; not those still driving up.
    figures_.roads[road].waitingToEnterAtEnd = asked_[road] - departed_[road];
    tallies_[road].waitingAtEnd = static_cast<int64_t>(queueLength(road));
  }
}
