// Runs of the crossing program on the scripted machine with virtual time, on both builds (the
// host program and CROSSING.COM on the 16-bit machine), and the readings that the scenario
// tests take from them.
#pragma once

#include <gtest/gtest.h>
#include <stdint.h>

#include <string>
#include <vector>

#include "realmode/host/devices/pc_clock.h"
#include "realmode/host/testing/scripted_machine.h"
#include "tests/support/program_builds.h"

// 100 us per platform call; a waiting program's idle passes jump to the next tick or event, so
// a 30-second phase takes a few thousand operations.
constexpr int64_t microsecondsPerCall = 100;
// One BIOS tick (65,536 / 1,193,182 s) and the 18 ticks of one second of a phase.
constexpr double phaseSecondMicroseconds = 18 * tickMicroseconds;

struct TimedKeys {
  int64_t at;
  std::string keys;  // each byte one key
};

struct TimedSensors {
  int64_t at;
  uint8_t lines;  // the four sensor lines, as the status register's upper bits shifted down
  uint16_t boardBase = parallel_ports::lpt1;
};

struct Scenario {
  std::vector<TimedKeys> keys{};
  std::vector<TimedSensors> sensors{};
  std::vector<TimedSensors> pulses{};  // a vehicle's half second on the sensor, from its instant
  std::vector<int64_t> snapshots{};
  int64_t limit = seconds(200);
  SystemDate date{2026, 12, 22};
  SystemTime time{10, 0, 0};
};

// On the .COM file, the host program runs the scenario too and the two runs must agree.
RunResult runScenario(const Scenario& scenario, ProgramBuild build);

// The fixture of the scenario tests, whose every suite runs on both builds.
class CrossingScenario : public ::testing::TestWithParam<ProgramBuild> {
 protected:
  ProgramBuild build() const { return GetParam(); }
  RunResult runScenario(const Scenario& scenario) const {
    return ::runScenario(scenario, GetParam());
  }
};
// The scenario's keys, sensors and snapshots, scheduled on a machine of one's own.
void schedule(ScriptedMachine& machine, const Scenario& scenario);

// The middle of second `second` (0 for the first) of a run that starts at `runStart`: far
// enough from both ends to be free of the tick rounding.
int64_t middleOfSecond(int64_t runStart, int second);

// `width` cells of a row from pos on, as code page 437 bytes.
std::string cellsAt(const ScreenSnapshot& screen, ScreenPos pos, int width);
// A three-cell number field, blanks included ("7  ").
std::string fieldAt(const ScreenSnapshot& screen, ScreenPos pos);
const ScreenSnapshot& snapshotAt(const RunResult& result, int64_t at);

std::vector<PortWrite> writesTo(const RunResult& result, uint16_t port);
// Instants of the phase switches of the run that starts at runStart: the plain light patterns
// after that run's own first write.
std::vector<int64_t> phaseStarts(const RunResult& result, int64_t runStart = 0,
                                 uint16_t dataPort = parallel_ports::lpt1);

// Golden screens as UTF-8 files under tests/crossing/golden; CROSSING_UPDATE_GOLDEN=1 in the
// environment writes them afresh instead of comparing.
void expectGoldenScreen(const ScreenSnapshot& screen, const std::string& name);
