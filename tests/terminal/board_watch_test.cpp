// The board watch of the real-time front ends: the level that a run's header shows and its
// greens, only while a run goes on; the board's registers and the lab's queues as they are; a
// vehicle only on the simulated board; no scheduled change but a sensor pulse's end.
#include "realmode/host/rig/board_watch.h"

#include <gtest/gtest.h>

#include "realmode/board_protocol.h"
#include "realmode/host/devices/pc_clock.h"
#include "realmode/host/testing/fake_frontend.h"
#include "realmode/host/text/host_facts.h"

namespace {

struct Watched {
  Watched(bool simulated, QueueLength queues = nullptr)
      : machine(time, frontend),
        watch(machine, PanelBoard{&board, 0x378, simulated ? &board : nullptr, ""},
              LabReadout{.traffic = true, .seed = 9}, std::move(queues)) {
    machine.ports.attach(0x378, board::registerCount, board);
  }
  void showLevel(uint8_t shown) {
    machine.screen.setCursor({1, 32});
    machine.screen.write(shown);
  }

  FakeFrontend frontend;
  HostTimeSource time;
  Machine machine;
  int64_t pcNow = 0;
  SimulatedBoard board{[this] { return pcNow; }};
  BoardWatch watch;
};

TEST(BoardWatch, TheLevelTheRunsHeaderShowsAndItsGreens) {
  struct Case {
    uint8_t shown;
    uint8_t level;
    int greenLO, greenNS;
  } const cases[] = {{'3', 3, 30, 30}, {'1', 1, 40, 20}, {'5', 5, 20, 40},
                     {'6', 0, 0, 0},   {'0', 0, 0, 0},   {' ', 0, 0, 0}};
  for (const Case& c : cases) {
    Watched w(true);
    w.showLevel(c.shown);
    w.machine.ports.out(0x378, 0x02);  // a run starts with a write
    ProgramView program = w.watch.readout().program;
    EXPECT_TRUE(program.running);
    EXPECT_EQ(program.level, c.level) << c.shown;
    EXPECT_EQ(program.greenSeconds[trafficLO], c.greenLO) << c.shown;
    EXPECT_EQ(program.greenSeconds[trafficNS], c.greenNS) << c.shown;
    w.watch.sawKeyWait();
    EXPECT_EQ(w.watch.readout().program.level, 0) << c.shown << ": no run, no level";
  }
}

TEST(BoardWatch, TheRegistersAndTheQueuesAsTheyAre) {
  size_t waiting[2] = {4, 1};
  Watched w(true, [&](int road) { return waiting[road]; });
  w.machine.ports.out(0x378, 0x05);
  PanelReadout now = w.watch.readout();
  EXPECT_EQ(now.board.base, 0x378);
  EXPECT_EQ(now.board.data, 0x05);
  EXPECT_EQ(now.program.drivenPort, 0x378);
  EXPECT_EQ(now.lab.seed, 9u);
  EXPECT_EQ(now.lab.waiting[trafficLO], 4u);
  waiting[1] = 7;
  EXPECT_EQ(w.watch.lab().waiting[trafficNS], 7u);
}

TEST(BoardWatch, AVehicleOnlyOnTheSimulatedBoardAndUntilItsPulseEnds) {
  Watched real(false);
  EXPECT_FALSE(real.watch.pulse(board::sensorsVehicleLO));
  Watched simulated(true);
  EXPECT_EQ(simulated.watch.untilChange(), never);
  EXPECT_TRUE(simulated.watch.pulse(board::sensorsVehicleLO));
  EXPECT_NE(simulated.watch.readout().board.status, real.watch.readout().board.status);
  EXPECT_GT(simulated.watch.untilChange(), 0);
}

}  // namespace
