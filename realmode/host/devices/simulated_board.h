// The traffic-light board on a parallel port, simulated (see board_protocol.h): the data
// register holds the lamps, and the four sensor lines appear in the status register. The lines
// are those set, unless a vehicle passes over a sensor: then they show that vehicle's value for
// half a second of the PC's time, the latest vehicle's over any earlier one. The board tells
// the end of that half second as its next change.
#pragma once

#include <stdint.h>

#include <functional>

#include "realmode/board_protocol.h"
#include "realmode/host/devices/monotonic_clock.h"
#include "realmode/host/devices/port_bus.h"

// How long a vehicle stands on a sensor: a function key's, and each one of the traffic's.
constexpr int64_t sensorPulseMicroseconds = 500000;

class SimulatedBoard : public PortDevice {
 public:
  // pcMicroseconds: the PC's time, the clock of the pulses; the host's monotonic clock is the
  // PC's at real time.
  explicit SimulatedBoard(std::function<int64_t()> pcMicroseconds = monotonicMicroseconds)
      : pcMicroseconds_(std::move(pcMicroseconds)) {}

  uint8_t read(uint16_t offset) override;
  void write(uint16_t offset, uint8_t value) override;
  // Until a pulse ends; at once when one ended that no read has seen end.
  int64_t microsecondsUntilChange() const override;

  uint8_t lamps() const { return data_; }
  // The lines that a status read gives now.
  uint8_t sensorLines() const;
  // The lines when no vehicle passes (a test's scripted sensors).
  void setSensorLines(uint8_t lines) { setLines_ = lines & board::sensorLines; }
  // A vehicle passes over a sensor at `at` of the PC's time (now, without it): the lines show
  // `lines` for sensorPulseMicroseconds from then, unless a later vehicle passes meanwhile.
  void pulse(uint8_t lines, int64_t at);
  void pulse(uint8_t lines) { pulse(lines, pcMicroseconds_()); }

 private:
  bool pulseOn(int64_t now) const {
    return pulseShown_ && now < pulseStart_ + sensorPulseMicroseconds;
  }

  std::function<int64_t()> pcMicroseconds_;
  uint8_t data_ = 0;
  uint8_t setLines_ = board::sensorsNone;
  bool pulseShown_ = false;  // until the first read after its end
  int64_t pulseStart_ = 0;
  uint8_t pulseLines_ = board::sensorsNone;
};
