// The traffic-light board on a parallel port, simulated: the data register holds the lamps
// (bit 0 road NS open, bit 1 road LO open, bit 2 infraction), and the four sensor lines
// appear in the upper four bits of the status register.
#pragma once

#include <stdint.h>

#include "realmode/host/port_bus.h"

class SimulatedBoard : public PortDevice {
 public:
  static constexpr uint16_t registerCount = 2;  // data at the base, status at base + 1
  static constexpr uint16_t dataRegister = 0;
  static constexpr uint16_t statusRegister = 1;
  static constexpr uint8_t lampNSOpen = 0x01;
  static constexpr uint8_t lampLOOpen = 0x02;
  static constexpr uint8_t lampInfraction = 0x04;
  static constexpr uint8_t sensorsNone = 0;
  static constexpr uint8_t sensorsVehicleLO = 1;
  static constexpr uint8_t sensorsVehicleNS = 3;

  uint8_t read(uint16_t offset) override;
  void write(uint16_t offset, uint8_t value) override;

  uint8_t lamps() const { return data_; }
  uint8_t sensorLines() const { return sensorLines_; }
  void setSensorLines(uint8_t lines) { sensorLines_ = lines & 0x0F; }

 private:
  uint8_t data_ = 0;
  uint8_t sensorLines_ = sensorsNone;
};
