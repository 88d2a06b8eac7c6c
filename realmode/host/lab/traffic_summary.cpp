#include "realmode/host/lab/traffic_summary.h"

#include <math.h>
#include <stdio.h>

#include <nlohmann/json.hpp>

#include "crossing/crossing_state.h"
#include "realmode/host/text/host_facts.h"

namespace {
double seconds(int64_t microseconds) {
  return static_cast<double>(microseconds) / microsecondsPerSecond;
}

// To the millisecond, as the JSON gives seconds.
double milliRounded(double value) { return static_cast<double>(llround(value * 1000)) / 1000; }

double meanWait(const RoadTally& road) {
  return road.arrived == 0 ? 0 : seconds(road.totalWaitMicroseconds) / road.arrived;
}

double greenShare(const TrafficSummary& s, int road) {
  return s.durationMicroseconds == 0
             ? 0
             : static_cast<double>(s.roads[road].traffic.greenMicroseconds) /
                   static_cast<double>(s.durationMicroseconds);
}

std::string format(const char* pattern, double a, double b) {
  char text[160];
  snprintf(text, sizeof text, pattern, a, b);
  return text;
}

struct RoadRow {
  const char* label;
  const char* pattern;  // of one road's cell
  double (*value)(const TrafficSummary&, int road);
};

const RoadRow roadRows[] = {
    {"vehicles arrived", "%10.0f",
     [](const TrafficSummary& s, int r) { return double(s.roads[r].traffic.arrived); }},
    {"counted by the program", "%10.0f",
     [](const TrafficSummary& s, int r) { return double(s.roads[r].counted); }},
    {"red runners", "%10.0f",
     [](const TrafficSummary& s, int r) { return double(s.roads[r].traffic.redRunners); }},
    {"infractions raised", "%10.0f",
     [](const TrafficSummary& s, int r) { return double(s.roads[r].infractions); }},
    {"still waiting at the end", "%10.0f",
     [](const TrafficSummary& s, int r) { return double(s.roads[r].traffic.waitingAtEnd); }},
    {"mean wait (s)", "%10.1f",
     [](const TrafficSummary& s, int r) { return meanWait(s.roads[r].traffic); }},
    {"longest wait (s)", "%10.1f",
     [](const TrafficSummary& s, int r) {
       return seconds(s.roads[r].traffic.longestWaitMicroseconds);
     }},
    {"longest queue", "%10.0f",
     [](const TrafficSummary& s, int r) { return double(s.roads[r].traffic.longestQueue); }},
    {"green time (s)", "%10.1f",
     [](const TrafficSummary& s, int r) { return seconds(s.roads[r].traffic.greenMicroseconds); }},
    {"green share (%)", "%10.1f",
     [](const TrafficSummary& s, int r) { return 100 * greenShare(s, r); }},
};
}  // namespace

double meanWaitSeconds(const RoadTally& lo, const RoadTally& ns) {
  int64_t vehicles = lo.arrived + ns.arrived;
  return vehicles == 0 ? 0
                       : seconds(lo.totalWaitMicroseconds + ns.totalWaitMicroseconds) / vehicles;
}

std::string summaryText(const TrafficSummary& s) {
  char text[200];
  int64_t total = s.durationMicroseconds / microsecondsPerSecond;
  snprintf(text, sizeof text,
           "A simulated run of %lld s of the PC (%lld:%02lld:%02lld), seed %llu\n"
           "Traffic: road LO %g and road NS %g vehicles a minute, red runners %g\n\n",
           static_cast<long long>(total), static_cast<long long>(total / secondsPerHour),
           static_cast<long long>(total / secondsPerMinute % 60),
           static_cast<long long>(total % secondsPerMinute),
           static_cast<unsigned long long>(s.seed), s.roads[trafficLO].vehiclesPerMinute,
           s.roads[trafficNS].vehiclesPerMinute, s.redRunnerShare);
  std::string out = text;
  snprintf(text, sizeof text, "%-26s%10s%10s\n", "", "road LO", "road NS");
  out += text;
  for (const RoadRow& row : roadRows) {
    snprintf(text, sizeof text, "%-26s", row.label);
    out += text;
    for (int road = 0; road < trafficRoads; ++road) {
      snprintf(text, sizeof text, row.pattern, row.value(s, road));
      out += text;
    }
    out += "\n";
  }
  snprintf(text, sizeof text, "\n%-26s%10s%10s\n", "policy level (green LO/NS)", "phases",
           "seconds");
  out += text;
  for (int level = 1; level <= policyLevels; ++level) {
    const LevelTally& tally = s.levels[level - 1];
    snprintf(text, sizeof text, "%d (%2d s / %2d s)%-12s%10lld%10.1f\n", level,
             greenSeconds(static_cast<uint8_t>(level), roadLO),
             greenSeconds(static_cast<uint8_t>(level), roadNS), "",
             static_cast<long long>(tally.phases), seconds(tally.microseconds));
    out += text;
  }
  out += format(
      "\nMean wait of a vehicle: %.1f s under the adaptive policy, %.1f s under a fixed "
      "30 s / 30 s plan\n",
      meanWaitSeconds(s.roads[trafficLO].traffic, s.roads[trafficNS].traffic),
      meanWaitSeconds(s.fixedPlan[trafficLO], s.fixedPlan[trafficNS]));
  return out;
}

std::string summaryJson(const TrafficSummary& s) {
  using Json = nlohmann::ordered_json;
  Json roads = Json::object();
  for (int road = 0; road < trafficRoads; ++road) {
    const RoadSummary& r = s.roads[road];
    roads[trafficRoadNames[road]] = {
        {"vehicles_per_minute", r.vehiclesPerMinute},
        {"arrived", r.traffic.arrived},
        {"counted", r.counted},
        {"red_runners", r.traffic.redRunners},
        {"infractions", r.infractions},
        {"waiting_at_end", r.traffic.waitingAtEnd},
        {"mean_wait_s", milliRounded(meanWait(r.traffic))},
        {"longest_wait_s", milliRounded(seconds(r.traffic.longestWaitMicroseconds))},
        {"longest_queue", r.traffic.longestQueue},
        {"green_s", milliRounded(seconds(r.traffic.greenMicroseconds))},
        {"green_share", milliRounded(greenShare(s, road))},
    };
  }
  Json levels = Json::object();
  for (int level = 1; level <= policyLevels; ++level) {
    const LevelTally& tally = s.levels[level - 1];
    levels[std::to_string(level)] = {
        {"green_lo_s", greenSeconds(static_cast<uint8_t>(level), roadLO)},
        {"green_ns_s", greenSeconds(static_cast<uint8_t>(level), roadNS)},
        {"phases", tally.phases},
        {"seconds", milliRounded(seconds(tally.microseconds))},
    };
  }
  Json summary = {
      {"duration_s", milliRounded(seconds(s.durationMicroseconds))},
      {"seed", s.seed},
      {"red_runner_share", s.redRunnerShare},
      {"roads", roads},
      {"levels", levels},
      {"mean_wait_s",
       {{"adaptive",
         milliRounded(meanWaitSeconds(s.roads[trafficLO].traffic, s.roads[trafficNS].traffic))},
        {"fixed_30_30",
         milliRounded(meanWaitSeconds(s.fixedPlan[trafficLO], s.fixedPlan[trafficNS]))}}},
  };
  return summary.dump(2) + "\n";
}
