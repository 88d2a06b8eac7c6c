// The crossing's two roads as the host names them in every room: numbered for the tables of
// the lab, the set-up and the panel, written "LO" and "NS" by the summaries, the trace and the
// panel, and taken in either case from the command line.
#pragma once

#include <optional>
#include <string>

enum TrafficRoad : int { trafficLO = 0, trafficNS = 1 };
constexpr int trafficRoads = 2;
constexpr const char* trafficRoadNames[trafficRoads] = {"LO", "NS"};

// The road a name gives: "LO" or "lo", "NS" or "ns"; none for any other text.
inline std::optional<TrafficRoad> roadNamed(const std::string& name) {
  constexpr const char* lowerCase[trafficRoads] = {"lo", "ns"};
  for (int road = 0; road < trafficRoads; ++road)
    if (name == trafficRoadNames[road] || name == lowerCase[road])
      return static_cast<TrafficRoad>(road);
  return std::nullopt;
}
