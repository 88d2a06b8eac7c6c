// The simulated board with traffic: each passing vehicle a half-second pulse on the sensor
// lines at its instant of the PC's time, the latest one shown, a function key's pulse among
// the traffic's; the board's next change the traffic's next vehicle or a pulse's end.
#include "realmode/host/lab/traffic_board.h"

#include <gtest/gtest.h>

#include "realmode/board_protocol.h"

namespace {
constexpr int64_t s = 1000000;  // one second in microseconds
constexpr int64_t ms = 1000;

struct Crossing {
  Crossing(std::vector<Vehicle> loVehicles, std::vector<Vehicle> nsVehicles)
      : lo(std::move(loVehicles)), ns(std::move(nsVehicles)) {
    onBus.write(board::dataRegister, board::lampLOOpen);  // road LO opens at 0
  }
  uint8_t sensorsAt(int64_t at) {
    now = at;
    return onBus.read(board::statusRegister) >> board::sensorShift;
  }

  int64_t now = 0;  // the PC's microseconds
  ListedArrivals lo, ns;
  CrossingTraffic traffic{lo, ns};
  SimulatedBoard board{[this] { return now; }};
  TrafficBoard onBus{board, traffic, [this] { return now; }};
};

TEST(TrafficBoard, TheSensorShowsTheLastVehicleForHalfASecond) {
  Crossing crossing({{1 * s, false}, {1 * s + 300 * ms, false}}, {{2 * s, true}});
  struct Reading {
    int64_t at;
    uint8_t lines;
  } const readings[] = {
      {999 * ms, board::sensorsNone},
      {1 * s, board::sensorsVehicleLO},
      {1 * s + 700 * ms, board::sensorsVehicleLO},  // the second vehicle's half second
      {1 * s + 800 * ms, board::sensorsNone},
      {2 * s, board::sensorsVehicleNS},  // the red runner
      {2 * s + 499 * ms, board::sensorsVehicleNS},
      {2 * s + 500 * ms, board::sensorsNone},
  };
  int passings = 0;  // another listener of the traffic's passings, as the lab's series is
  crossing.traffic.onPassing([&](const Passing&) { ++passings; });
  for (const Reading& r : readings) EXPECT_EQ(crossing.sensorsAt(r.at), r.lines) << "at " << r.at;
  EXPECT_EQ(passings, 3);
}

// A function key's vehicle stands its half second though the traffic's pulse ends meanwhile,
// and the traffic's next vehicle shows over it.
TEST(TrafficBoard, AFunctionKeysPulseAndTheTrafficsShareTheLines) {
  Crossing crossing({{1 * s, false}, {2 * s, false}}, {});
  EXPECT_EQ(crossing.sensorsAt(1 * s), board::sensorsVehicleLO);
  crossing.now = 1 * s + 200 * ms;
  crossing.board.pulse(board::sensorsVehicleNS);
  EXPECT_EQ(crossing.sensorsAt(1 * s + 600 * ms), board::sensorsVehicleNS);
  EXPECT_EQ(crossing.sensorsAt(1 * s + 700 * ms), board::sensorsNone);
  crossing.now = 1 * s + 900 * ms;
  crossing.board.pulse(board::sensorsVehicleNS);
  EXPECT_EQ(crossing.sensorsAt(2 * s), board::sensorsVehicleLO);
}

TEST(TrafficBoard, TheNextChangeIsTheNextVehicleOrTheEndOfAPulse) {
  Crossing crossing({{1 * s, false}}, {{5 * s, false}});
  EXPECT_EQ(crossing.onBus.microsecondsUntilChange(), 1 * s);
  crossing.sensorsAt(1 * s + 100 * ms);
  EXPECT_EQ(crossing.onBus.microsecondsUntilChange(), 400 * ms) << "the pulse's end";
  crossing.now = 1 * s + 600 * ms;
  EXPECT_EQ(crossing.onBus.microsecondsUntilChange(), 0) << "an end that no read has seen yet";
  crossing.sensorsAt(1 * s + 600 * ms);
  EXPECT_EQ(crossing.onBus.microsecondsUntilChange(), 5 * s - (1 * s + 600 * ms));
}

// The panel's queues are the present's though the program reads no board (in its menus, or
// driving another port): road NS, closed, keeps its vehicles.
TEST(TrafficBoard, TheQueuesGrowWhileTheProgramReadsNoBoard) {
  Crossing crossing({}, {{1 * s, false}, {2 * s, false}, {9 * s, false}});
  crossing.now = 3 * s;
  EXPECT_EQ(crossing.onBus.queueNow(trafficNS), 2u);
  crossing.now = 10 * s;
  EXPECT_EQ(crossing.onBus.queueNow(trafficNS), 3u);
  EXPECT_EQ(crossing.onBus.queueNow(trafficLO), 0u);
}

}  // namespace
