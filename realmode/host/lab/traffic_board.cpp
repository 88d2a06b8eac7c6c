#include "realmode/host/lab/traffic_board.h"

#include <algorithm>

TrafficBoard::TrafficBoard(SimulatedBoard& board, CrossingTraffic& traffic,
                           std::function<int64_t()> pcMicroseconds)
    : board_(board), traffic_(traffic), pcMicroseconds_(std::move(pcMicroseconds)) {}

void TrafficBoard::catchUp(int64_t now) {
  traffic_.advanceTo(now);
  uint8_t lines = traffic_.sensorLines();
  if (lines == trafficLines_) return;
  trafficLines_ = lines;
  board_.setSensorLines(lines);
}

uint8_t TrafficBoard::read(uint16_t offset) {
  catchUp(pcMicroseconds_());
  return board_.read(offset);
}

int64_t TrafficBoard::microsecondsUntilChange() const {
  int64_t next = traffic_.nextChangeAt();
  if (next == noMoreVehicles) return noScheduledChange;
  return std::max<int64_t>(next - pcMicroseconds_(), 0);
}

void TrafficBoard::write(uint16_t offset, uint8_t value) {
  int64_t now = pcMicroseconds_();
  catchUp(now);
  board_.write(offset, value);
  if (offset == board::dataRegister)
    traffic_.setLamps(now, (value & board::lampLOOpen) != 0, (value & board::lampNSOpen) != 0);
}
