// The simulated board with traffic on its sensors. Every access first brings the traffic up
// to the PC's present: each vehicle that passes is a pulse on the board's sensor lines from
// its instant, and the lamps the program writes open and close the roads from the instant of
// the write. The board shows the latest pulse, the traffic's or a function key's alike.
#pragma once

#include <stdint.h>

#include <functional>

#include "realmode/host/devices/port_bus.h"
#include "realmode/host/devices/simulated_board.h"
#include "realmode/host/lab/traffic_model.h"

class TrafficBoard : public PortDevice {
 public:
  // pcMicroseconds: the PC's elapsed time, the clock of the traffic's instants. The traffic's
  // passings are the board's from now on.
  TrafficBoard(SimulatedBoard& board, CrossingTraffic& traffic,
               std::function<int64_t()> pcMicroseconds);
  uint8_t read(uint16_t offset) override;
  void write(uint16_t offset, uint8_t value) override;
  // The traffic's next vehicle, or the end of the board's pulse.
  int64_t microsecondsUntilChange() const override;
  // A road's queue at the PC's present, for the panel: vehicles keep coming while the program
  // reads no board (in its menus, or driving another port).
  size_t queueNow(int road);

 private:
  SimulatedBoard& board_;
  CrossingTraffic& traffic_;
  std::function<int64_t()> pcMicroseconds_;
};
