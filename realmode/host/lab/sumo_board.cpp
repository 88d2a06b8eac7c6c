/*
 * Every port access and panel query goes through bringUpTo, which steps the traffic to the PC's
 * present. Passings met on the way reach waiting_ through the constructor's listener, and each
 * call hands at most one of them to the board as a pulse.
 */
#include "realmode/host/lab/sumo_board.h"

#include <algorithm>

#include "realmode/board_protocol.h"

namespace {
bool pulseShowing(const SimulatedBoard& board) { return board.microsecondsUntilChange() != never; }
}  // namespace

SumoBoard::SumoBoard(SimulatedBoard& board, SumoTraffic& traffic,
                     std::function<int64_t()> pcMicroseconds)
    : board_(board), traffic_(traffic), pcMicroseconds_(std::move(pcMicroseconds)) {
  traffic_.onPassing(
      [this](const Passing& passing) { waiting_.push_back(vehicleSensorValue[passing.road]); });
}

void SumoBoard::bringUpTo(int64_t now) {
  traffic_.advanceTo(now);
  if (!waiting_.empty() && !pulseShowing(board_)) {
    board_.pulse(waiting_.front(), now);
    waiting_.pop_front();
  }
}

uint8_t SumoBoard::read(uint16_t offset) {
  bringUpTo(pcMicroseconds_());
  return board_.read(offset);
}

void SumoBoard::write(uint16_t offset, uint8_t value) {
  const int64_t now = pcMicroseconds_();
  // Steps that have already ended must run under the old lamps, so the traffic catches up before
  // the write changes them.
  bringUpTo(now);
  board_.write(offset, value);
  if (offset != board::dataRegister) return;
  const bool lo = (value & board::lampLOOpen) != 0, ns = (value & board::lampNSOpen) != 0;
  // Starting comes before setGreen: the first step ends one step after now, so setGreen runs none
  // and even that step sees these lamps.
  if (!traffic_.started() && (lo || ns)) traffic_.start(now);
  traffic_.setGreen(now, lo, ns);
}

size_t SumoBoard::queueNow(int road) {
  bringUpTo(pcMicroseconds_());
  return traffic_.queueLength(road);
}

int64_t SumoBoard::microsecondsUntilChange() const {
  const bool pulseWaits = !waiting_.empty() && !pulseShowing(board_);
  if (pulseWaits) return 0;
  const int64_t next = traffic_.nextStepAt();
  const int64_t untilStep = next == never ? never : std::max<int64_t>(next - pcMicroseconds_(), 0);
  return std::min(untilStep, board_.microsecondsUntilChange());
}
