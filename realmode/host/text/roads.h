// The crossing's two roads as the host names them in every room: one figure for each in the
// tables of the lab, the set-up and the panel, written "LO" and "NS" by the summaries, the trace
// and the panel, and taken in either case from the command line.
#pragma once

#include <optional>
#include <string>

enum TrafficRoad : int { trafficLO = 0, trafficNS = 1 };
constexpr int trafficRoads = 2;
constexpr TrafficRoad allRoads[trafficRoads] = {trafficLO, trafficNS};
constexpr const char* trafficRoadNames[trafficRoads] = {"LO", "NS"};

// A figure of each road, indexed by the road: road LO's, then road NS's. An aggregate of plain
// values, so that it stays trivially copyable when its figures are.
template <class T>
struct PerRoad {
  T values[trafficRoads];

  constexpr T& operator[](TrafficRoad road) { return values[road]; }
  constexpr const T& operator[](TrafficRoad road) const { return values[road]; }
  constexpr T* begin() { return values; }
  constexpr T* end() { return values + trafficRoads; }
  constexpr const T* begin() const { return values; }
  constexpr const T* end() const { return values + trafficRoads; }
  friend bool operator==(const PerRoad&, const PerRoad&) = default;
};

// The road a name gives: "LO" or "lo", "NS" or "ns"; none for any other text.
inline std::optional<TrafficRoad> roadNamed(const std::string& name) {
  constexpr PerRoad<const char*> lowerCase = {"lo", "ns"};
  for (TrafficRoad road : allRoads)
    if (name == trafficRoadNames[road] || name == lowerCase[road]) return road;
  return std::nullopt;
}
