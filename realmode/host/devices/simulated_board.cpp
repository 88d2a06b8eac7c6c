#include "realmode/host/devices/simulated_board.h"

#include <algorithm>

// The clock is read only while a pulse shows: a status read is the program's poll loop.
uint8_t SimulatedBoard::sensorLines() const {
  return pulseShown_ && pulseOn(pcMicroseconds_()) ? pulseLines_ : setLines_;
}

uint8_t SimulatedBoard::read(uint16_t offset) {
  if (offset == board::dataRegister) return data_;
  if (pulseShown_) pulseShown_ = pulseOn(pcMicroseconds_());
  return static_cast<uint8_t>((pulseShown_ ? pulseLines_ : setLines_) << board::sensorShift);
}

void SimulatedBoard::write(uint16_t offset, uint8_t value) {
  if (offset == board::dataRegister) data_ = value;
}

int64_t SimulatedBoard::microsecondsUntilChange() const {
  if (!pulseShown_) return never;
  return std::max<int64_t>(pulseStart_ + sensorPulseMicroseconds - pcMicroseconds_(), 0);
}

void SimulatedBoard::pulse(uint8_t lines, int64_t at) {
  if (pulseShown_ && at < pulseStart_) return;  // an earlier vehicle, hidden by the later one
  if (at + sensorPulseMicroseconds <= pcMicroseconds_()) return;  // over before a read could see it
  pulseShown_ = true;
  pulseStart_ = at;
  pulseLines_ = lines & board::sensorLines;
}
