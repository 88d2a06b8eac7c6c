// The queue model as small timelines: lamps that change at given instants, vehicles that
// arrive at given instants, and the instants at which each passes, how long it waited and
// whether it ran the red.
#include "realmode/host/lab/traffic_model.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

namespace {
constexpr int64_t s = 1000000;  // one second in microseconds

// A setting of both roads' lamps that holds until the next entry.
struct Lamps {
  int64_t at;
  bool loOpen;
  bool nsOpen;
};

struct Expected {
  // Absolute, unlike a vehicle's instant: with the first opening at 5 s, a vehicle listed at 1 s
  // arrives at 6 s, and if it passes at 17 s it has waited 11 s.
  int64_t at;
  int road;
  int64_t waited;
  bool redRunner = false;
};

struct Timeline {
  const char* what;
  std::vector<Lamps> lamps;
  std::vector<Vehicle> lo;  // instants after the first opening
  std::vector<Vehicle> ns;
  // Absolute too: after an opening at 5 s, a vehicle listed at 40 s would come at 45 s, so an end
  // at 30 s leaves it out.
  int64_t end;
  std::vector<Expected> passings;
};

// Turning the list into text lets one comparison cover count, order and every field, and a failure
// prints both lists in seconds.
std::string describe(const std::vector<Expected>& passings) {
  std::ostringstream out;
  for (const Expected& p : passings)
    out << trafficRoadNames[p.road] << "@" << p.at / double(s) << "s waited "
        << p.waited / double(s) << "s" << (p.redRunner ? " on red" : "") << "; ";
  return out.str();
}

// Collects passings through the callback, which is set before the first lamp change because
// setLamps and finish are what move time on and report them.
std::vector<Expected> run(const Timeline& t) {
  ListedArrivals lo(t.lo), ns(t.ns);
  CrossingTraffic traffic(lo, ns);
  std::vector<Expected> seen;
  traffic.onPassing([&](const Passing& p) {
    seen.push_back(Expected{p.at, p.road, p.waitedMicroseconds, p.redRunner});
  });
  for (const Lamps& l : t.lamps) traffic.setLamps(l.at, l.loOpen, l.nsOpen);
  // Passings after the last lamp change come out here; in the first timeline that is both of them.
  traffic.finish(t.end);
  return seen;
}

// A queue's head leaves 2 s after the opening, not at it, and closing cancels a departure still
// due. With LO open from 10 s to 13 s, one vehicle leaves at 12 s; the next, due at 14 s, stays
// until 2 s after the opening at 40 s, so having come at 2 s it waits 40 s.
const Timeline timelines[] = {
    {"on an open road with no queue a vehicle passes at once",
     {{0, true, false}},
     {{3 * s, false}, {4 * s, false}},
     {},
     60 * s,
     {{3 * s, trafficLO, 0}, {4 * s, trafficLO, 0}}},
    {"on a closed road vehicles wait; when it opens they leave one every 2 s",
     {{0, true, false}, {30 * s, false, true}},
     {},
     {{5 * s, false}, {6 * s, false}, {29 * s, false}},
     60 * s,
     {{32 * s, trafficNS, 27 * s}, {34 * s, trafficNS, 28 * s}, {36 * s, trafficNS, 7 * s}}},
    {"a vehicle that comes while the queue discharges waits behind it",
     {{0, false, true}, {10 * s, true, false}},
     {{1 * s, false}, {2 * s, false}, {11 * s, false}, {20 * s, false}},
     {},
     60 * s,
     {{12 * s, trafficLO, 11 * s},
      {14 * s, trafficLO, 12 * s},
      {16 * s, trafficLO, 5 * s},
      {20 * s, trafficLO, 0}}},
    {"a red runner passes a closed road at once; on an open road it is an ordinary vehicle",
     {{0, true, false}},
     {{2 * s, true}},
     {{1 * s, true}, {3 * s, false}},
     30 * s,
     {{1 * s, trafficNS, 0, true}, {2 * s, trafficLO, 0}}},
    {"a red runner does not wait behind the queue of its closed road",
     {{0, true, false}},
     {},
     {{1 * s, false}, {2 * s, true}},
     10 * s,
     {{2 * s, trafficNS, 0, true}}},
    {"closing a road stops its queue; the rest leaves at its next green",
     {{0, false, true}, {10 * s, true, false}, {13 * s, false, true}, {40 * s, true, false}},
     {{1 * s, false}, {2 * s, false}, {3 * s, false}},
     {},
     60 * s,
     {{12 * s, trafficLO, 11 * s}, {42 * s, trafficLO, 40 * s}, {44 * s, trafficLO, 41 * s}}},
    {"vehicles come from the first opening on, and nothing after the end",
     {{5 * s, false, true}, {15 * s, true, false}},
     {{1 * s, false}, {40 * s, false}},
     {},
     30 * s,
     {{17 * s, trafficLO, 11 * s}}},
};

TEST(CrossingTraffic, Timelines) {
  for (const Timeline& t : timelines) {
    std::vector<Expected> seen = run(t);
    EXPECT_EQ(describe(seen), describe(t.passings)) << t.what;
  }
}

// Passings are left empty in this timeline, since only the tallies are compared and no callback is
// set.
TEST(CrossingTraffic, TalliesOfARoad) {
  // NS: closed 0-30 s, open 30-50 s, closed after; end at 60 s.
  Timeline t{"",
             {{0, true, false}, {30 * s, false, true}, {50 * s, true, false}},
             {{1 * s, false}},
             {{10 * s, false}, {20 * s, true}, {25 * s, false}, {40 * s, false}, {55 * s, false}},
             60 * s,
             {}};
  ListedArrivals lo(t.lo), ns(t.ns);
  CrossingTraffic traffic(lo, ns);
  for (const Lamps& l : t.lamps) traffic.setLamps(l.at, l.loOpen, l.nsOpen);
  traffic.finish(t.end);
  const RoadTally& n = traffic.tally(trafficNS);
  EXPECT_EQ(n.arrived, 5);
  EXPECT_EQ(n.passed, 4);  // 10 s and 25 s from the queue, the red runner, 40 s at once
  EXPECT_EQ(n.redRunners, 1);
  EXPECT_EQ(n.waitingAtEnd, 1);  // 55 s
  // The vehicles of 10 s and 25 s stand together until 32 s; the red runner of 20 s never joins
  // them.
  EXPECT_EQ(n.longestQueue, 2);
  // A vehicle still queued at the end adds its wait so far, here 5 s, making 22 + 9 + 5 = 36 s.
  EXPECT_EQ(n.totalWaitMicroseconds, (32 - 10) * s + (34 - 25) * s + 0 + 0 + (60 - 55) * s);
  EXPECT_EQ(n.longestWaitMicroseconds, 22 * s);
  EXPECT_EQ(n.greenMicroseconds, 20 * s);
  // Adds 0-30 s and 50-60 s, the last green being counted up to the end.
  EXPECT_EQ(traffic.tally(trafficLO).greenMicroseconds, 40 * s);
  EXPECT_EQ(traffic.tally(trafficLO).passed, 1);
}

TEST(CrossingTraffic, TheNextChangeIsTheNextVehicleToComeOrGo) {
  ListedArrivals lo({{1 * s, false}}), ns({{5 * s, false}});
  CrossingTraffic traffic(lo, ns);
  EXPECT_EQ(traffic.nextChangeAt(), never) << "nothing comes before the first opening";
  traffic.setLamps(10 * s, true, false);
  EXPECT_EQ(traffic.nextChangeAt(), 11 * s);
  traffic.advanceTo(11 * s);
  EXPECT_EQ(traffic.nextChangeAt(), 15 * s);  // NS's vehicle joins its queue then
  traffic.setLamps(20 * s, false, true);
  EXPECT_EQ(traffic.nextChangeAt(), 22 * s);
  traffic.finish(30 * s);
  EXPECT_EQ(traffic.nextChangeAt(), never);
}

TEST(FixedPlan, OpensRoadLOFirstAndTheOtherRoadAtEachChange) {
  ListedArrivals lo({{31 * s, false}}), ns({{10 * s, false}, {61 * s, false}});
  auto tallies = fixedPlanTallies(lo, ns, 90 * s, {30 * s, 60 * s, 90 * s});
  // LO open 0-30 and 60-90: its vehicle at 31 s leaves at 62 s; NS open 30-60: 10 s leaves at
  // 32 s, 61 s is still waiting at the end.
  EXPECT_EQ(tallies[trafficLO].totalWaitMicroseconds, 31 * s);
  EXPECT_EQ(tallies[trafficNS].totalWaitMicroseconds, 22 * s + 29 * s);
  EXPECT_EQ(tallies[trafficNS].waitingAtEnd, 1);
  EXPECT_EQ(tallies[trafficLO].greenMicroseconds, 60 * s);
  EXPECT_EQ(tallies[trafficNS].greenMicroseconds, 30 * s);
}

// A start-up lost time holds a queue back at each green's start, and shortens what every green
// can serve; a vehicle that finds its road open and empty still passes at once.
TEST(CrossingTraffic, StartUpLostTimeDelaysTheQueueAndCountsAgainstTheCapacity) {
  ListedArrivals lo({{31 * s, false}, {40 * s, false}}), ns({{10 * s, false}, {12 * s, false}});
  auto tallies = fixedPlanTallies(lo, ns, 90 * s, {30 * s, 60 * s}, 2 * s);
  // NS opens at 30 s: its queue leaves at 34 s and 36 s. LO's at 31 s waits to 60 + 2 + 2 s;
  // the one at 40 s behind it, to 66 s.
  EXPECT_EQ(tallies[trafficNS].totalWaitMicroseconds, 24 * s + 24 * s);
  EXPECT_EQ(tallies[trafficLO].totalWaitMicroseconds, 33 * s + 26 * s);
  // LO's greens 0-30 and 60-90 serve 14 each; NS's 30-60, 14.
  EXPECT_EQ(tallies[trafficLO].servableVehicles, 28);
  EXPECT_EQ(tallies[trafficNS].servableVehicles, 14);
  struct Case {
    int64_t green, lost, served;
  } cases[] = {{30 * s, 0, 15},   {30 * s, 2 * s, 14}, {29660000, 0, 14},
               {3 * s, 2 * s, 0}, {1 * s, 2 * s, 0},   {4 * s, 2 * s, 1}};
  for (const Case& c : cases)
    EXPECT_EQ(vehiclesServed(c.green, c.lost), c.served) << c.green << " lost " << c.lost;
}

}  // namespace
