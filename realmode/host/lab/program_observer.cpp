#include "realmode/host/lab/program_observer.h"

#include "crossing/crossing_state.h"
#include "realmode/board_protocol.h"

namespace {
constexpr uint8_t roadBits = board::lampLOOpen | board::lampNSOpen;

int openRoad(uint8_t roads) {
  return roads == board::lampLOOpen ? trafficLO : roads == board::lampNSOpen ? trafficNS : -1;
}
}  // namespace

ProgramObserver::ProgramObserver(PortDevice& inner, const TextScreen& screen,
                                 std::function<int64_t()> now)
    : inner_(inner), screen_(screen), now_(std::move(now)) {}

void ProgramObserver::readLevel() {
  uint8_t shown = screen_.cell(levelPos.row, levelPos.column);
  if (shown >= '1' && shown < '1' + policyLevels) phaseLevel_ = shown - '0';
}

void ProgramObserver::endPhase(int64_t at) {
  if (openRoad(roads_) < 0) return;
  if (phaseLevel_ == 0) readLevel();
  if (phaseEnd_) phaseEnd_(ObservedPhase{openRoad(roads_), phaseLevel_, phaseStart_, at});
  if (phaseLevel_ == 0) return;
  LevelTally& tally = levels_[phaseLevel_ - 1];
  ++tally.phases;
  tally.microseconds += at - phaseStart_;
}

uint8_t ProgramObserver::read(uint16_t offset) {
  uint8_t value = inner_.read(offset);
  if (offset != board::statusRegister || finished_) return value;
  if (phaseLevel_ == 0) readLevel();
  uint8_t sensors = value >> board::sensorShift;
  if (sensors == sensors_) return value;
  sensors_ = sensors;
  int road = sensors == board::sensorsVehicleLO   ? trafficLO
             : sensors == board::sensorsVehicleNS ? trafficNS
                                                  : -1;
  if (road >= 0 && road == openRoad(roads_)) ++counted_[road];
  return value;
}

void ProgramObserver::write(uint16_t offset, uint8_t value) {
  inner_.write(offset, value);
  if (offset != board::dataRegister || finished_) return;
  int open = openRoad(value & roadBits);
  if (open >= 0 && (value & board::lampInfraction) != 0)
    ++infractions_[open == trafficLO ? trafficNS : trafficLO];  // the closed road
  if ((value & roadBits) == roads_) return;
  int64_t at = now_();
  bool first = openRoad(roads_) < 0;
  if (!first && firstChangeAt_ < 0) firstChangeAt_ = at;
  endPhase(at);
  roads_ = value & roadBits;
  phaseStart_ = at;
  phaseLevel_ = 0;
  if (first && open >= 0 && signalStart_) signalStart_(at);
}

void ProgramObserver::finish(int64_t at) {
  if (finished_) return;
  endPhase(at);
  finished_ = true;
}
