// Random keys and sensor values during long runs: whatever arrives, the lights always show
// exactly one road open, with or without the infraction signal.
#include <gtest/gtest.h>

#include <random>
#include <set>
#include <string>

#include "crossing/crossing_state.h"
#include "tests/crossing/crossing_scenario.h"

namespace {

// randomScenario turns a seed into a timed list of events, runScenario plays it, and
// expectOnlyOneRoadOpen checks the port writes of the result against the allowed ports and
// patterns. One test keeps the quit key out so that the run lasts its full length, then also
// checks the phases and the final screen. The other lets that key through, so it asks nothing
// about how the run ends. Seeds are fixed and named in the messages, so a failing run can be
// repeated.
BOTH_BUILDS_SUITE(BadInput, CrossingScenario);

const std::set<uint8_t> allowedPatterns = {lightNSOpen, lightLOOpen, lightNSOpen | infractionSignal,
                                           lightLOOpen | infractionSignal};
const std::set<uint16_t> dataPorts = {0x378, 0x278, 0x3BC, 0x2BC};

// Keys and sensor values at random instants, a few a second on average, after "1".
Scenario randomScenario(uint32_t seed, int64_t length, bool quitAllowed) {
  std::mt19937 random(seed);
  std::uniform_int_distribution<int64_t> gap(milliseconds(1), milliseconds(700));
  std::uniform_int_distribution<int> code(0, 255);
  std::uniform_int_distribution<int> lines(0, 15);
  std::uniform_int_distribution<int> choice(0, 3);
  Scenario scenario{.keys = {{0, "1"}}, .limit = length};
  // Gaps average about 350 ms, so 15 minutes hold some 2,570 events. The first gap is at least 1
  // ms, which keeps the opening "1" ahead of them.
  for (int64_t at = gap(random); at < length; at += gap(random)) {
    // A quarter of the events set sensors, a quarter press a or s, and half press a key of any
    // byte value.
    switch (choice(random)) {
      case 0:
        scenario.sensors.push_back({at, static_cast<uint8_t>(lines(random))});
        break;
      case 1:
        scenario.keys.push_back({at, choice(random) < 2 ? "a" : "s"});
        break;
      default: {
        uint8_t key = static_cast<uint8_t>(code(random));
        if (key == keyQuit && !quitAllowed) key = keyVehicleLO;
        scenario.keys.push_back({at, std::string(1, static_cast<char>(key))});
      }
    }
  }
  return scenario;
}

void expectOnlyOneRoadOpen(const RunResult& result, const std::string& context) {
  for (const PortWrite& w : result.portWrites) {
    EXPECT_TRUE(dataPorts.count(w.port)) << context << ": write to " << w.port << " at " << w.at;
    EXPECT_TRUE(allowedPatterns.count(w.value))
        << context << ": pattern " << int(w.value) << " at " << w.at;
  }
}

TEST_P(BadInput, ARunWithRandomKeysAndSensorsKeepsOneRoadOpen) {
  for (uint32_t seed : {1u, 2u, 3u}) {
    const int64_t length = seconds(15 * 60);
    RunResult result = runScenario(randomScenario(seed, length, false));
    const std::string context = "seed " + std::to_string(seed);
    EXPECT_EQ(result.ending, Ending::timeLimit) << context;
    expectOnlyOneRoadOpen(result, context);

    // Phases alternate, each from 20 to 40 seconds long.
    std::vector<PortWrite> switches;
    for (const PortWrite& w : result.portWrites)
      if ((w.value & infractionSignal) == 0) switches.push_back(w);
    // At 40 seconds a phase at most, 900 seconds hold at least 22 phases, so 20 leaves some room.
    ASSERT_GE(switches.size(), 20u) << context;
    // Starting at 2 leaves the interval between the first two writes unchecked; from there each
    // write is compared with the one before it.
    for (size_t i = 2; i < switches.size(); ++i) {
      EXPECT_NE(switches[i].value, switches[i - 1].value) << context << ", switch " << i;
      const double length = static_cast<double>(switches[i].at - switches[i - 1].at);
      EXPECT_GE(length, 20 * phaseSecondMicroseconds - 2 * tickMicroseconds) << context;
      EXPECT_LE(length, 40 * phaseSecondMicroseconds + 2 * tickMicroseconds) << context;
    }
    const std::string lights =
        cellsAt(result.finalScreen, lightLOPos, 1) + cellsAt(result.finalScreen, lightNSPos, 1);
    EXPECT_TRUE(lights == "AF" || lights == "FA") << context << ": " << lights;
  }
}

TEST_P(BadInput, AnyKeysThroughMenusAndRunsKeepOneRoadOpen) {
  for (uint32_t seed : {11u, 12u, 13u, 14u}) {
    RunResult result = runScenario(randomScenario(seed, seconds(10 * 60), true));
    expectOnlyOneRoadOpen(result, "seed " + std::to_string(seed));
    // With no writes at all, the check above would pass without having tested anything.
    EXPECT_FALSE(result.portWrites.empty()) << "seed " << seed << ": at least one run";
  }
}

}  // namespace
