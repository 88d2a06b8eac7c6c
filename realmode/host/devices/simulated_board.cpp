/*
 * Reads back the last data byte at the data register; other offsets give the shifted sensor lines
 * and ignore writes.
 */
#include "realmode/host/devices/simulated_board.h"

uint8_t SimulatedBoard::read(uint16_t offset) {
  return offset == board::dataRegister ? data_
                                       : static_cast<uint8_t>(sensorLines_ << board::sensorShift);
}

void SimulatedBoard::write(uint16_t offset, uint8_t value) {
  if (offset == board::dataRegister) data_ = value;
}
