// The simulated board on a SUMO crossing: the program's lamp writes set SUMO's light (road NS's
// bit its links green, road LO's bit its own, neither all red; the infraction lamp has no light
// in SUMO), and each vehicle over a road's stop-line loop is that road's pulse on the sensor
// lines. The PC owns time: before each access SUMO is stepped up to the PC's present, and the
// end of the next step is one of the board's next changes. The first write that opens a road
// starts SUMO's clock. A pulse that comes while another shows waits until a read has seen that
// one end, so that the program's latch sees each vehicle.
#pragma once

#include <stdint.h>

#include <deque>
#include <functional>

#include "realmode/host/devices/port_bus.h"
#include "realmode/host/devices/simulated_board.h"
#include "realmode/host/lab/sumo_traffic.h"

class SumoBoard : public PortDevice {
 public:
  // pcMicroseconds: the PC's elapsed time, the clock of the traffic.
  SumoBoard(SimulatedBoard& board, SumoTraffic& traffic, std::function<int64_t()> pcMicroseconds);
  uint8_t read(uint16_t offset) override;
  void write(uint16_t offset, uint8_t value) override;
  // The end of SUMO's next step, of the board's pulse, or at once for a pulse that waits.
  int64_t microsecondsUntilChange() const override;
  // A road's queue at the PC's present, for the panel: SUMO is stepped up to it, as a port access
  // would, so that vehicles keep coming while the program reads no board (in its menus, or
  // driving another port). Time is the PC's, so a later access sees the same simulation.
  size_t queueNow(int road);

 private:
  void bringUpTo(int64_t now);

  SimulatedBoard& board_;
  SumoTraffic& traffic_;
  std::function<int64_t()> pcMicroseconds_;
  std::deque<uint8_t> waiting_;  // the sensor values of vehicles not shown yet
};
