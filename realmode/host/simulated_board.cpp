#include "realmode/host/simulated_board.h"

uint8_t SimulatedBoard::read(uint16_t offset) {
  return offset == dataRegister ? data_ : static_cast<uint8_t>(sensorLines_ << 4);
}

void SimulatedBoard::write(uint16_t offset, uint8_t value) {
  if (offset == dataRegister) data_ = value;
}
