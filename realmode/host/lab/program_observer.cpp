/*
 * Rebuilds the program's phases from its port accesses. dataWritten ends a phase when the road
 * bits change, and statusRead reads the phase's level and counts vehicles; both depend on roads_,
 * the last road bits written. endPhase reports the phase to the listener and adds it to its
 * level's tally. After finish both handlers ignore what they are given.
 */
#include "realmode/host/lab/program_observer.h"

#include <algorithm>
#include <optional>

#include "realmode/board_protocol.h"

namespace {
constexpr uint8_t roadBits = board::lampLOOpen | board::lampNSOpen;

// Both road bits at once, or neither, give no open road; such a stretch is not reported as a
// phase.
std::optional<TrafficRoad> openRoad(uint8_t roads) {
  if (roads == board::lampLOOpen) return trafficLO;
  if (roads == board::lampNSOpen) return trafficNS;
  return std::nullopt;
}

std::optional<TrafficRoad> roadOfVehicle(uint8_t sensors) {
  for (TrafficRoad road : allRoads)
    if (sensors == vehicleSensorValue[road]) return road;
  return std::nullopt;
}
}  // namespace

ProgramObserver::ProgramObserver(std::function<int()> shownLevel, std::function<int64_t()> now)
    : shownLevel_(std::move(shownLevel)), now_(std::move(now)) {}

void ProgramObserver::tap(PortBus& bus, uint16_t base) {
  bus.addReadTap([this, base](uint16_t port, uint8_t value) {
    if (port == base + board::statusRegister) statusRead(value);
  });
  bus.addWriteTap([this, base](uint16_t port, uint8_t value) {
    if (port == base + board::dataRegister) dataWritten(value);
  });
}

void ProgramObserver::endPhase(int64_t at) {
  const std::optional<TrafficRoad> open = openRoad(roads_);
  if (!open) return;
  // A phase without a sensor poll gets its level here, at its end. If it is still 0, the listener
  // hears of the phase but no tally takes it.
  if (phaseLevel_ == 0) phaseLevel_ = shownLevel_();
  if (phaseEnd_) phaseEnd_(ObservedPhase{*open, phaseLevel_, phaseStart_, at});
  if (phaseLevel_ == 0 || at <= measureFrom_) return;
  LevelTally& tally = levels_[phaseLevel_ - 1];
  ++tally.phases;
  // Only the part after the warm-up adds time: a phase from 50 s to 80 s, measured from 60 s, adds
  // 20 s.
  tally.microseconds += at - std::max(phaseStart_, measureFrom_);
}

void ProgramObserver::statusRead(uint8_t value) {
  if (finished_) return;
  if (phaseLevel_ == 0) phaseLevel_ = shownLevel_();
  uint8_t sensors = value >> board::sensorShift;
  // A value held over many polls counts once. sensors_ is also kept up during the warm-up, so a
  // vehicle already seen then is not counted when measuring starts.
  if (sensors == sensors_) return;
  sensors_ = sensors;
  const std::optional<TrafficRoad> road = roadOfVehicle(sensors);
  if (road && road == openRoad(roads_) && now_() >= measureFrom_) ++counted_[*road];
}

void ProgramObserver::dataWritten(uint8_t value) {
  if (finished_) return;
  const std::optional<TrafficRoad> open = openRoad(value & roadBits);
  int64_t at = now_();
  // Comes before the return below, because a write that only lights the lamp leaves the road bits
  // as they were.
  if (open && (value & board::lampInfraction) != 0 && at >= measureFrom_)
    ++infractions_[*open == trafficLO ? trafficNS : trafficLO];  // the closed road
  if ((value & roadBits) == roads_) return;
  bool first = !openRoad(roads_);
  if (!first && firstChangeAt_ < 0) firstChangeAt_ = at;
  // Needs the old roads_, phaseStart_ and phaseLevel_, so it runs before they are replaced.
  endPhase(at);
  roads_ = value & roadBits;
  phaseStart_ = at;
  phaseLevel_ = 0;
  if (first && open && signalStart_) signalStart_(at);
}

void ProgramObserver::finish(int64_t at) {
  if (finished_) return;
  endPhase(at);
  finished_ = true;
}
