#include "realmode/host/lab/time_series.h"

#include <stdio.h>

#include <algorithm>

#include "realmode/host/text/host_facts.h"

namespace {
// How many of the sorted instants are before `at`.
int64_t before(const std::vector<int64_t>& instants, int64_t at) {
  return std::lower_bound(instants.begin(), instants.end(), at) - instants.begin();
}

}  // namespace

TimeSeries::TimeSeries(CrossingTraffic& traffic) {
  traffic.onArrival([this](int road, int64_t at) { arrivals_[road].push_back(at); });
  traffic.onPassing([this](const Passing& p) { departures_[p.road].push_back(p.at); });
}

std::string TimeSeries::csv(int64_t start, int64_t duration, int64_t step) const {
  std::string out =
      "time_s,queue_lo,queue_ns,arrivals_lo,arrivals_ns,departures_lo,departures_ns,level,"
      "green_lo_s,green_ns_s\n";
  size_t phase = 0;
  for (int64_t from = start; from < start + duration; from += step) {
    // The last step ends with the run; a vehicle at its very end still counts.
    int64_t to = std::min(from + step, start + duration);
    int64_t end = to == start + duration ? to + 1 : to;
    int64_t queue[trafficRoads], arrived[trafficRoads], departed[trafficRoads];
    double green[trafficRoads] = {0, 0};
    for (int road = 0; road < trafficRoads; ++road) {
      queue[road] = before(arrivals_[road], end) - before(departures_[road], end);
      arrived[road] = before(arrivals_[road], end) - before(arrivals_[road], from);
      departed[road] = before(departures_[road], end) - before(departures_[road], from);
    }
    while (phase < phases_.size() && phases_[phase].end <= from) ++phase;
    int level = 0;
    for (size_t p = phase; p < phases_.size() && phases_[p].start < to; ++p) {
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
