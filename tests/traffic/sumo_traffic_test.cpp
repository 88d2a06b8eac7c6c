// A SUMO crossing's traffic against a crossing of the test's: vehicles are given to SUMO one at
// a time a road, in the order they asked, each with the instant it asked, and those held back
// still count as waiting to enter.
#include "realmode/host/lab/sumo_traffic.h"

#include <gtest/gtest.h>
#include <math.h>

#include <algorithm>
#include <vector>

#include "realmode/host/text/host_facts.h"

namespace {

// Lets a road's vehicle enter only every `stepsAVehicle` steps, as a full arm does.
class SlowArm : public SumoCrossing {
 public:
  struct Given {
    int road;
    double departSeconds, askedSeconds;
  };
  explicit SlowArm(int stepsAVehicle) : stepsAVehicle_(stepsAVehicle) {}

  void setGreen(bool, bool) override {}
  bool useProgram(const SumoProgram&, std::string&) override { return true; }
  void addVehicle(int road, double departSeconds, double askedSeconds) override {
    given.push_back({road, departSeconds, askedSeconds});
    ++pending[road];
    mostPending = std::max(mostPending, pending[road]);
  }
  void step(SumoStep& result) override {
    ++steps_;
    for (int road = 0; road < sumoRoads; ++road) {
      result.crossed[road].clear();
      result.departed[road] = pending[road] > 0 && steps_ % stepsAVehicle_ == 0 ? 1 : 0;
      pending[road] -= result.departed[road];
    }
    seconds_ = steps_ * sumoStepSeconds;
  }
  double seconds() const override { return seconds_; }
  bool green(int) const override { return false; }

  std::vector<Given> given;
  int pending[sumoRoads] = {0, 0};
  int mostPending = 0;

 private:
  int stepsAVehicle_;
  int64_t steps_ = 0;
  double seconds_ = 0;
};

int64_t at(double seconds) { return llround(seconds * microsecondsPerSecond); }

TEST(SumoTraffic, GivesSumoARoadsVehiclesOneAtATimeInOrder) {
  // Six vehicles on road LO within a second, into an arm that takes one every 2 s.
  const std::vector<double> asked = {0.3, 0.4, 0.6, 0.7, 0.9, 1.1};
  std::vector<Vehicle> vehicles;
  for (double seconds : asked) vehicles.push_back({at(seconds), false});
  ListedArrivals lo(vehicles), ns({});
  SlowArm arm(static_cast<int>(2 / sumoStepSeconds));
  SumoTraffic traffic(arm, lo, ns);
  traffic.start(0);
  traffic.advanceTo(at(3));
  // By 3 s one has entered, one is SUMO's, and four wait here: all six wait to enter.
  EXPECT_EQ(traffic.entered(trafficLO), 1);
  EXPECT_EQ(traffic.queueLength(trafficLO), 5u);
  traffic.finish(at(20));
  EXPECT_EQ(arm.mostPending, 1);
  ASSERT_EQ(arm.given.size(), asked.size());
  double lastDepart = 0;
  for (size_t i = 0; i < asked.size(); ++i) {
    const SlowArm::Given& g = arm.given[i];
    EXPECT_EQ(g.road, trafficLO);
    // Each keeps the instant it asked, and enters no sooner.
    EXPECT_NEAR(g.askedSeconds, asked[i], 1e-9) << i;
    EXPECT_GE(g.departSeconds, g.askedSeconds) << i;
    EXPECT_GE(g.departSeconds, lastDepart) << i;
    lastDepart = g.departSeconds;
  }
  EXPECT_EQ(traffic.figures().roads[trafficLO].waitingToEnterAtEnd, 0);
}

}  // namespace
