/*
 * Puts a scenario's keys, sensor lines, pulses and snapshot instants on a scripted machine, runs
 * them on the chosen build and picks readings out of the result. runScenario passes schedule to
 * runBuild as the set-up step, and the tests then hand the RunResult to the readers. Snapshots are
 * found by their exact instant, so a reader must be given the very value that was scheduled.
 */
#include "tests/crossing/crossing_scenario.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <fstream>
#include <sstream>

RunResult runScenario(const Scenario& scenario, ProgramBuild build) {
  auto setUp = [&](ScriptedMachine& machine) { schedule(machine, scenario); };
  return runBuild(build, "CROSSING.COM", setUp, scenario.limit, scenario.date, scenario.time,
                  microsecondsPerCall);
}

void schedule(ScriptedMachine& machine, const Scenario& scenario) {
  for (const TimedKeys& k : scenario.keys) machine.typeAt(k.at, k.keys);
  for (const TimedSensors& s : scenario.sensors) machine.sensorsAt(s.at, s.lines, s.boardBase);
  for (const TimedSensors& p : scenario.pulses) machine.pulseAt(p.at, p.lines, p.boardBase);
  for (int64_t at : scenario.snapshots) machine.snapshotAt(at);
}

int64_t middleOfSecond(int64_t runStart, int second) {
  // Half of 18 ticks: second 0 of a run from 0 gives about 494,000 us.
  return runStart + static_cast<int64_t>((second + 0.5) * phaseSecondMicroseconds);
}

std::string cellsAt(const ScreenSnapshot& screen, ScreenPos pos, int width) {
  return screen.rowBytes(pos.row).substr(pos.column, width);
}

std::string fieldAt(const ScreenSnapshot& screen, ScreenPos pos) { return cellsAt(screen, pos, 3); }

const ScreenSnapshot& snapshotAt(const RunResult& result, int64_t at) {
  auto found = result.snapshots.find(at);
  // A missing instant fails the test but still yields a screen; either one lives in result, so
  // result must outlive the reference.
  if (found == result.snapshots.end()) {
    ADD_FAILURE() << "no snapshot at " << at << " us";
    return result.finalScreen;
  }
  return found->second;
}

std::vector<PortWrite> writesTo(const RunResult& result, uint16_t port) {
  std::vector<PortWrite> writes;
  for (const PortWrite& w : result.portWrites)
    if (w.port == port) writes.push_back(w);
  return writes;
}

std::vector<int64_t> phaseStarts(const RunResult& result, int64_t runStart, uint16_t dataPort) {
  constexpr uint8_t infractionBit = 0x04;
  std::vector<int64_t> starts;
  bool runsFirstWrite = true;
  for (const PortWrite& w : writesTo(result, dataPort)) {
    // Infraction writes are skipped before the flag is touched, so they neither count as a switch
    // nor use up the dropped first write.
    if (w.at < runStart || (w.value & infractionBit) != 0) continue;
    if (!runsFirstWrite) starts.push_back(w.at);
    runsFirstWrite = false;
  }
  return starts;
}

void expectGoldenScreen(const ScreenSnapshot& screen, const std::string& name) {
  const std::string path = std::string(CROSSING_GOLDEN_DIR) + "/" + name + ".txt";
  const std::string actual = screen.utf8();
  const char* update = getenv("CROSSING_UPDATE_GOLDEN");
  if (update != nullptr && std::string(update) == "1") {
    std::ofstream(path, std::ios::binary) << actual;
    return;
  }
  std::ifstream file(path, std::ios::binary);
  // ASSERT leaves only this function; the calling test goes on.
  ASSERT_TRUE(file) << "missing golden screen " << path;
  std::stringstream expected;
  expected << file.rdbuf();
  EXPECT_EQ(actual, expected.str()) << "screen differs from " << path;
}
