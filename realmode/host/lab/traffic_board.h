// The simulated board with traffic on its sensors. Every access first brings the traffic up
// to the PC's present: the vehicles' half-second pulses reach the sensor lines at their
// instants, and the lamps the program writes open and close the roads from the instant of the
// write. The sensor lines change only when the traffic's do, so the panel's function keys
// still put vehicles on them in between.
#pragma once

#include <stdint.h>

#include <functional>

#include "realmode/host/devices/port_bus.h"
#include "realmode/host/devices/simulated_board.h"
#include "realmode/host/lab/traffic_model.h"

class TrafficBoard : public PortDevice {
 public:
  // pcMicroseconds: the PC's elapsed time, the clock of the traffic's instants.
  TrafficBoard(SimulatedBoard& board, CrossingTraffic& traffic,
               std::function<int64_t()> pcMicroseconds);
  uint8_t read(uint16_t offset) override;
  void write(uint16_t offset, uint8_t value) override;
  int64_t microsecondsUntilChange() const override;

 private:
  void catchUp(int64_t now);

  SimulatedBoard& board_;
  CrossingTraffic& traffic_;
  std::function<int64_t()> pcMicroseconds_;
  uint8_t trafficLines_ = board::sensorsNone;
};
