// What the program does with the board, seen from the bus: its phases (the open road, from
// when, and the policy level, read off the screen where the program shows it at the first
// sensor poll of the phase), the vehicles it sees on the open road (a change of the sensor
// lines to a vehicle's value, the rule of its latch) and the infractions it raises (a write
// with the infraction lamp, for the road that is closed). Nothing after the end counts.
#pragma once

#include <stdint.h>

#include <array>
#include <functional>

#include "realmode/host/devices/port_bus.h"
#include "realmode/host/lab/lab_program.h"
#include "realmode/host/lab/traffic_model.h"

struct LevelTally {
  int64_t phases = 0;
  int64_t microseconds = 0;
};

struct ObservedPhase {
  TrafficRoad road;  // the open road
  int level;         // 0 when the program had not shown it yet
  int64_t start;
  int64_t end;
};

class ProgramObserver {
 public:
  // shownLevel: the policy level that the program shows now, 0 for none; now: the instant of an
  // access, on the clock of `end` and `onSignalStart`.
  ProgramObserver(std::function<int()> shownLevel, std::function<int64_t()> now);
  // Watches the board at base on the bus. The observer must outlive the bus.
  void tap(PortBus& bus, uint16_t base);

  // Called at the program's first write that opens a road.
  void onSignalStart(std::function<void(int64_t)> listener) { signalStart_ = std::move(listener); }
  // Called as each phase ends, the one cut short by finish included.
  void onPhaseEnd(std::function<void(const ObservedPhase&)> listener) {
    phaseEnd_ = std::move(listener);
  }
  // The phase going on ends at `at`; later accesses are not counted.
  void finish(int64_t at);
  // Nothing before `at` counts, a warm-up: vehicles, infractions and the levels' time from then
  // (every phase is still told).
  void measureFrom(int64_t at) { measureFrom_ = at; }

  int64_t counted(TrafficRoad road) const { return counted_[road]; }
  int64_t infractions(TrafficRoad road) const { return infractions_[road]; }
  const LevelTally& level(int level) const { return levels_[level - 1]; }  // 1 to programLevels
  // The write that first changed the open road after the signal start; -1 before there is one.
  int64_t firstChangeAt() const { return firstChangeAt_; }

 private:
  void statusRead(uint8_t value);
  void dataWritten(uint8_t value);
  void endPhase(int64_t at);

  std::function<int()> shownLevel_;
  std::function<int64_t()> now_;
  std::function<void(int64_t)> signalStart_;
  std::function<void(const ObservedPhase&)> phaseEnd_;
  int64_t firstChangeAt_ = -1;
  bool finished_ = false;
  int64_t measureFrom_ = 0;
  uint8_t roads_ = 0;  // the road bits of the last write
  uint8_t sensors_ = 0;
  int64_t phaseStart_ = 0;
  int phaseLevel_ = 0;  // 0 while not read yet
  PerRoad<int64_t> counted_{};
  PerRoad<int64_t> infractions_{};
  std::array<LevelTally, programLevels> levels_{};
};
