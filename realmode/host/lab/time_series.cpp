/*
 * Gathers instants through listeners while a run goes on, then cuts them into rows on request.
 * Arrivals and departures are one list of instants a road, counted by binary search, so each list
 * must be filled in ascending order. A queue is either the difference of two such counts or, in
 * sampled mode, the last change recorded before the instant asked for. The listeners hold this
 * object's address, so it must stay alive as long as the traffic may call them.
 */
#include "realmode/host/lab/time_series.h"

#include <stdio.h>

#include <algorithm>
#include <iterator>

#include "realmode/host/text/host_facts.h"

namespace {
// How many of the sorted instants are before `at`.
int64_t before(const std::vector<int64_t>& instants, int64_t at) {
  return std::lower_bound(instants.begin(), instants.end(), at) - instants.begin();
}

}  // namespace

TimeSeries::TimeSeries(CrossingTraffic& traffic) {
  // The traffic keeps a single arrival listener, so this one replaces any set before it; passings
  // go to a list and share it with others.
  traffic.onArrival([this](TrafficRoad road, int64_t at) { arrivals_[road].push_back(at); });
  traffic.onPassing([this](const Passing& p) { departures_[p.road].push_back(p.at); });
}

// A step's entries and queue are stamped with the step's start, so that a row ending at a
// step's end holds that step.
TimeSeries::TimeSeries(SumoTraffic& traffic) : sampledQueues_(true) {
  traffic.onPassing([this](const Passing& p) { departures_[p.road].push_back(p.at); });
  traffic.onStep([this, &traffic](int64_t stepStart) {
    for (TrafficRoad road : allRoads) {
      // The count is a running total, so growing the list to it adds one entry for each newcomer:
      // from 5 to 8 appends stepStart three times.
      arrivals_[road].resize(static_cast<size_t>(traffic.entered(road)), stepStart);
      const auto queue = static_cast<int64_t>(traffic.queueLength(road));
      if (queues_[road].empty() || queues_[road].back().second != queue)
        queues_[road].emplace_back(stepStart, queue);
    }
  });
}

// The road's queue after the vehicles before `at`.
int64_t TimeSeries::queueBefore(int road, int64_t at) const {
  // A red runner is in both lists and cancels out: 7 arrivals less 5 departures leave a queue of
  // 2.
  if (!sampledQueues_) return before(arrivals_[road], at) - before(departures_[road], at);
  const auto& changes = queues_[road];
  // The smallest second value sorts ahead of any change at the same instant, so a change stamped
  // exactly `at` is left out.
  auto after = std::lower_bound(changes.begin(), changes.end(), std::make_pair(at, INT64_MIN));
  return after == changes.begin() ? 0 : std::prev(after)->second;
}

std::string TimeSeries::csv(int64_t start, int64_t duration, int64_t step) const {
  std::string out =
      "time_s,queue_lo,queue_ns,arrivals_lo,arrivals_ns,departures_lo,departures_ns,level,"
      "green_lo_s,green_ns_s\n";
  size_t phase = 0;
  // The step must be above zero, or the loop never moves on.
  for (int64_t from = start; from < start + duration; from += step) {
    // The last step ends with the run; a vehicle at its very end still counts.
    int64_t to = std::min(from + step, start + duration);
    int64_t end = to == start + duration ? to + 1 : to;
    int64_t queue[trafficRoads], arrived[trafficRoads], departed[trafficRoads];
    double green[trafficRoads] = {0, 0};
    for (TrafficRoad road : allRoads) {
      queue[road] = queueBefore(road, end);
      arrived[road] = before(arrivals_[road], end) - before(arrivals_[road], from);
      departed[road] = before(departures_[road], end) - before(departures_[road], from);
    }
    while (phase < phases_.size() && phases_[phase].end <= from) ++phase;
    int level = 0;
    // A copy of the index runs ahead, because a phase that outlasts this row must be met again in
    // the next.
    for (size_t p = phase; p < phases_.size() && phases_[p].start < to; ++p) {
      // Only the overlap counts: a phase from 50 s to 80 s gives 20 s to the row from 60 s to 120
      // s.
      green[phases_[p].road] +=
          secondsOf(std::min(phases_[p].end, to) - std::max(phases_[p].start, from));
      level = phases_[p].level;
    }
    char row[200];
    snprintf(row, sizeof row, "%g,%lld,%lld,%lld,%lld,%lld,%lld,%d,%.3f,%.3f\n",
             secondsOf(to - start), static_cast<long long>(queue[0]),
             static_cast<long long>(queue[1]), static_cast<long long>(arrived[0]),
             static_cast<long long>(arrived[1]), static_cast<long long>(departed[0]),
             static_cast<long long>(departed[1]), level, green[0], green[1]);
    out += row;
  }
  return out;
}
