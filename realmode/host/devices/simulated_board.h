// The traffic-light board on a parallel port, simulated (see board_protocol.h): the data
// register holds the lamps, and the four sensor lines appear in the status register.
#pragma once

#include <stdint.h>

#include "realmode/board_protocol.h"
#include "realmode/host/devices/port_bus.h"

// How long a vehicle stands on a sensor: a function key's, and each one of the traffic's.
constexpr int64_t sensorPulseMicroseconds = 500000;

class SimulatedBoard : public PortDevice {
 public:
  uint8_t read(uint16_t offset) override;
  void write(uint16_t offset, uint8_t value) override;

  uint8_t lamps() const { return data_; }
  uint8_t sensorLines() const { return sensorLines_; }
  void setSensorLines(uint8_t lines) { sensorLines_ = lines & board::sensorLines; }

 private:
  uint8_t data_ = 0;
  uint8_t sensorLines_ = board::sensorsNone;
};
