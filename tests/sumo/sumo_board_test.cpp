// The SUMO board on the default crossing: the lamps set SUMO's light, each vehicle over a
// road's stop-line loop is one pulse of its road, and the library's errors are said.
#include "realmode/host/lab/sumo_board.h"

#include <gtest/gtest.h>

#include <fstream>

#include "realmode/board_protocol.h"
#include "realmode/host/lab/sumo_library.h"
#include "realmode/host/text/host_facts.h"

namespace {

SumoScenario defaultScenario() { return defaultSumoScenario(sumoStepSeconds, 7, SUMO_FOLDER); }

struct OpenCase {
  const char* what;
  std::function<void(SumoScenario&)> change;
  const char* library;
  const char* said;
};

TEST(SumoLibrary, SaysWhyACrossingCannotOpen) {
  const OpenCase cases[] = {
      {"no library", [](SumoScenario&) {}, "/nonexistent/crossing_sumo.so",
       "SUMO is not available on this machine"},
      {"not the library", [](SumoScenario&) {}, "libc.so.6", "is not crossing's SUMO library"},
      {"no network", [](SumoScenario& s) { s.network = std::string("/nonexistent.net.xml"); },
       SUMO_LIBRARY, "SUMO cannot load the crossing"},
      {"a bad network",
       [](SumoScenario& s) { s.network = std::string(SUMO_FOLDER "/crossing.det.xml"); },
       SUMO_LIBRARY, "SUMO cannot load the crossing"},
      {"no such light", [](SumoScenario& s) { s.light = std::string("X"); }, SUMO_LIBRARY,
       "has no traffic light X"},
      {"no such loop", [](SumoScenario& s) { s.loops[1] = std::string("Y"); }, SUMO_LIBRARY,
       "has no induction loop Y"},
      {"a loop off its road", [](SumoScenario& s) { std::swap(s.loops[0], s.loops[1]); },
       SUMO_LIBRARY, "is not on the first edge of its road's route"},
  };
  for (const OpenCase& c : cases) {
    SumoScenario scenario = defaultScenario();
    c.change(scenario);
    std::string error;
    EXPECT_EQ(openSumo(scenario, error, c.library), nullptr) << c.what;
    EXPECT_NE(error.find(c.said), std::string::npos) << c.what << ": " << error;
  }
}

TEST(SumoLibrary, RunsOneCrossingAtATime) {
  std::string error;
  auto first = openSumo(defaultScenario(), error, SUMO_LIBRARY);
  ASSERT_NE(first, nullptr) << error;
  EXPECT_EQ(openSumo(defaultScenario(), error, SUMO_LIBRARY), nullptr);
  EXPECT_NE(error.find("already runs a crossing"), std::string::npos) << error;
  first.reset();
  EXPECT_NE(openSumo(defaultScenario(), error, SUMO_LIBRARY), nullptr) << error;
}

// The default crossing on a clock of the test's, its vehicles listed by road, its board read
// every 10 ms as the program's poll would; each change of the sensor lines to a vehicle's value
// is noted with its instant.
class SumoBoardRun {
 public:
  SumoBoardRun(std::vector<Vehicle> lo, std::vector<Vehicle> ns)
      : lo_(std::move(lo)), ns_(std::move(ns)) {
    std::string error;
    crossing_ = openSumo(defaultScenario(), error, SUMO_LIBRARY);
    EXPECT_NE(crossing_, nullptr) << error;
    traffic_ = std::make_unique<SumoTraffic>(*crossing_, lo_, ns_);
    sumoBoard_ = std::make_unique<SumoBoard>(board_, *traffic_, [this] { return now_; });
  }

  void lamps(uint8_t value) { sumoBoard_->write(board::dataRegister, value); }
  void runFor(int64_t microseconds) {
    for (const int64_t end = now_ + microseconds; now_ < end; now_ += 10000) {
      uint8_t lines = sumoBoard_->read(board::statusRegister) >> board::sensorShift;
      if (lines != last_ && lines != board::sensorsNone) pulses_.push_back({now_, lines});
      last_ = lines;
    }
  }
  int pulsesOf(uint8_t value, int64_t from = 0, int64_t to = INT64_MAX) const {
    int count = 0;
    for (const auto& [at, lines] : pulses_) count += lines == value && at >= from && at < to;
    return count;
  }
  // Time passes with no port access, as in the program's menus.
  void idleFor(int64_t microseconds) { now_ += microseconds; }
  size_t panelQueue(int road) { return sumoBoard_->queueNow(road); }
  SumoTraffic& traffic() { return *traffic_; }
  SumoCrossing& crossing() { return *crossing_; }
  int64_t now() const { return now_; }

 private:
  int64_t now_ = 0;
  ListedArrivals lo_, ns_;
  SimulatedBoard board_{[this] { return now_; }};
  std::unique_ptr<SumoCrossing> crossing_;
  std::unique_ptr<SumoTraffic> traffic_;
  std::unique_ptr<SumoBoard> sumoBoard_;
  uint8_t last_ = board::sensorsNone;
  std::vector<std::pair<int64_t, uint8_t>> pulses_;
};

std::vector<Vehicle> vehiclesAt(std::initializer_list<double> seconds) {
  std::vector<Vehicle> vehicles;
  for (double s : seconds) vehicles.push_back({static_cast<int64_t>(s * 1e6), false});
  return vehicles;
}

constexpr int64_t minute = 60 * microsecondsPerSecond;

TEST(SumoBoard, AVehicleOnRedWaitsAndPassesAsOnePulseWhenItsRoadOpens) {
  SumoBoardRun run(vehiclesAt({0, 1, 2}), vehiclesAt({0, 1, 2}));
  run.lamps(board::lampLOOpen);  // the traffic's start: road LO green, road NS red
  EXPECT_TRUE(run.crossing().green(0));
  EXPECT_FALSE(run.crossing().green(1));
  run.runFor(minute);
  EXPECT_EQ(run.pulsesOf(board::sensorsVehicleLO), 3);
  EXPECT_EQ(run.pulsesOf(board::sensorsVehicleNS), 0);
  EXPECT_EQ(run.traffic().queueLength(1), 3u);  // standing at the stop line
  run.lamps(board::lampNSOpen);
  run.runFor(minute);
  EXPECT_EQ(run.pulsesOf(board::sensorsVehicleNS, minute), 3);
  run.traffic().finish(run.now());
  EXPECT_EQ(run.traffic().tally(trafficNS).passed, 3);
  EXPECT_EQ(run.traffic().tally(trafficNS).redRunners, 0);
  EXPECT_GT(run.traffic().tally(trafficNS).totalWaitMicroseconds,
            run.traffic().tally(trafficLO).totalWaitMicroseconds);
}

TEST(SumoBoard, NoRoadMovesBeforeTheFirstOpeningNorUnderAllRed) {
  SumoBoardRun run(vehiclesAt({0}), vehiclesAt({0}));
  run.lamps(0);
  run.runFor(minute);
  EXPECT_FALSE(run.traffic().started());
  run.lamps(board::lampLOOpen | board::lampNSOpen);
  run.lamps(board::lampInfraction);  // all red: the infraction lamp has no light
  EXPECT_FALSE(run.crossing().green(0));
  EXPECT_FALSE(run.crossing().green(1));
  run.runFor(minute);
  EXPECT_EQ(run.pulsesOf(board::sensorsVehicleLO) + run.pulsesOf(board::sensorsVehicleNS), 0);
  // Each road's vehicle stands at its red: still waiting at the end, which a vehicle still
  // driving up to the line would not be.
  run.traffic().finish(run.now());
  EXPECT_EQ(run.traffic().tally(trafficLO).waitingAtEnd, 1);
  EXPECT_EQ(run.traffic().tally(trafficNS).waitingAtEnd, 1);
}

TEST(SumoBoard, PulsesThatComeTogetherAreQueuedNotLost) {
  // Both roads green at once (the board allows it): vehicles side by side reach both loops in
  // the same step, and each is seen.
  SumoBoardRun run(vehiclesAt({0, 2, 4, 6}), vehiclesAt({0, 2, 4, 6}));
  run.lamps(board::lampLOOpen | board::lampNSOpen);
  run.runFor(minute);
  EXPECT_EQ(run.pulsesOf(board::sensorsVehicleLO), 4);
  EXPECT_EQ(run.pulsesOf(board::sensorsVehicleNS), 4);
}
// The panel asks for the queues while the program reads no board: SUMO is brought up to the
// PC's present, the queues grow as the vehicles come to stand at road NS's red, and the
// program's later accesses see the same simulation as a program that polled all along. (One
// SUMO at a time in a process: the two runs one after the other.)
struct NsAfterRed {
  int pulses;
  int64_t totalWait, totalDelay;
};

NsAfterRed nsAfterSeventySecondsOfRed(bool programPolls) {
  SumoBoardRun run(vehiclesAt({}), vehiclesAt({0, 20, 40}));
  run.lamps(board::lampLOOpen);
  const struct {
    int64_t at;
    size_t standing;  // on road NS: each vehicle stands some 15 s after it entered
  } looks[] = {{10 * microsecondsPerSecond, 0},
               {30 * microsecondsPerSecond, 1},
               {50 * microsecondsPerSecond, 2},
               {70 * microsecondsPerSecond, 3}};
  for (const auto& look : looks) {
    if (programPolls) {
      run.runFor(look.at - run.now());
      continue;
    }
    run.idleFor(look.at - run.now());
    EXPECT_EQ(run.panelQueue(trafficNS), look.standing) << "at " << secondsOf(look.at) << " s";
  }
  EXPECT_EQ(run.traffic().queueLength(trafficNS), 3u);
  run.lamps(board::lampNSOpen);
  run.runFor(minute);
  run.traffic().finish(run.now());
  return {run.pulsesOf(board::sensorsVehicleNS),
          run.traffic().tally(trafficNS).totalWaitMicroseconds,
          run.traffic().figures().roads[trafficNS].totalDelayMicroseconds};
}

TEST(SumoBoard, ThePanelsQueuesGrowWhileTheProgramReadsNoBoard) {
  const NsAfterRed idle = nsAfterSeventySecondsOfRed(false);
  const NsAfterRed polled = nsAfterSeventySecondsOfRed(true);
  EXPECT_EQ(idle.pulses, 3);
  EXPECT_EQ(polled.pulses, 3);
  EXPECT_EQ(idle.totalWait, polled.totalWait);
  EXPECT_EQ(idle.totalDelay, polled.totalDelay);
}
}  // namespace
