/*
 * Couples a board to a traffic model on one clock: an access first advances the traffic, whose
 * passings return through the listener as pulses, and only then reaches the board. A read
 * therefore sees vehicles that passed since the last access.
 */
#include "realmode/host/lab/traffic_board.h"

#include <algorithm>

#include "realmode/board_protocol.h"

TrafficBoard::TrafficBoard(SimulatedBoard& board, CrossingTraffic& traffic,
                           std::function<int64_t()> pcMicroseconds)
    : board_(board), traffic_(traffic), pcMicroseconds_(std::move(pcMicroseconds)) {
  traffic_.onPassing([this](const Passing& passing) {
    board_.pulse(vehicleSensorValue[passing.road], passing.at);
  });
}

uint8_t TrafficBoard::read(uint16_t offset) {
  traffic_.advanceTo(pcMicroseconds_());
  return board_.read(offset);
}

size_t TrafficBoard::queueNow(int road) {
  traffic_.advanceTo(pcMicroseconds_());
  return traffic_.queueLength(road);
}

int64_t TrafficBoard::microsecondsUntilChange() const {
  int64_t next = traffic_.nextChangeAt();
  // An overdue vehicle gives 0 rather than a negative wait, and never is kept whole, since
  // subtracting the clock would turn it into a finite wait.
  int64_t untilVehicle = next == never ? never : std::max<int64_t>(next - pcMicroseconds_(), 0);
  return std::min(untilVehicle, board_.microsecondsUntilChange());
}

void TrafficBoard::write(uint16_t offset, uint8_t value) {
  int64_t now = pcMicroseconds_();
  traffic_.advanceTo(now);
  board_.write(offset, value);
  if (offset == board::dataRegister)
    traffic_.setLamps(now, (value & board::lampLOOpen) != 0, (value & board::lampNSOpen) != 0);
}
