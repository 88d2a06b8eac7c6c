// Vehicles from the sensor lines and the keys: counts on the open road, infractions on the
// closed one, the sensor latch, and keys during a run.
#include <gtest/gtest.h>

#include <iterator>
#include <string>
#include <vector>

#include "crossing/crossing_state.h"
#include "tests/crossing/crossing_scenario.h"
#include "tests/crossing/crossing_texts.h"

namespace {

BOTH_BUILDS_SUITE(Sensors, CrossingScenario);
BOTH_BUILDS_SUITE(VehicleKeys, CrossingScenario);
BOTH_BUILDS_SUITE(Infraction, CrossingScenario);
BOTH_BUILDS_SUITE(Quit, CrossingScenario);

// Road LO is open from 0 to ~29.7 s, road NS from there to ~59.3 s.
const int64_t inLOPhase = seconds(2);
const int64_t inNSPhase = seconds(32);
const int64_t readAfterLO = seconds(28);
const int64_t readAfterNS = seconds(58);

struct SensorCase {
  const char* what;
  std::vector<TimedSensors> lines;
  std::string countLO;         // at readAfterLO
  std::string countNS;         // at readAfterNS
  std::vector<uint8_t> extra;  // light writes besides the run's first write and its switches
};

const SensorCase sensorCases[] = {
    {"nothing", {}, "0  ", "0  ", {}},
    {"an LO vehicle standing is counted once", {{inLOPhase, 1}}, "1  ", "0  ", {}},
    {"lines back to 0 re-arm the sensor",
     {{inLOPhase, 1}, {inLOPhase + milliseconds(300), 0}, {inLOPhase + milliseconds(600), 1}},
     "2  ",
     "0  ",
     {}},
    {"another value between re-arms it too",
     {{inLOPhase, 1}, {inLOPhase + milliseconds(300), 7}, {inLOPhase + milliseconds(600), 1}},
     "2  ",
     "0  ",
     {}},
    {"values other than 1 and 3 are no vehicle",
     {{inLOPhase, 7},
      {inLOPhase + milliseconds(300), 2},
      {inLOPhase + milliseconds(600), 15},
      {inNSPhase, 4}},
     "0  ",
     "0  ",
     {}},
    {"an NS vehicle while road LO is open is an infraction",
     {{inLOPhase, 3}},
     "0  ",
     "0  ",
     {0x06}},
    {"LO then NS vehicle in the LO phase",
     {{inLOPhase, 1}, {inLOPhase + milliseconds(300), 3}},
     "1  ",
     "0  ",
     {0x06}},
    {"an NS vehicle while road NS is open is counted", {{inNSPhase, 3}}, "0  ", "1  ", {}},
    {"an LO vehicle while road NS is open is an infraction",
     {{inNSPhase, 1}},
     "0  ",
     "0  ",
     {0x05}},
    {"a vehicle standing across the switch is not seen again",
     {{seconds(27), 1}},
     "1  ",
     "0  ",
     {}},
};

// The light writes of the run other than its first write and its phase switches.
std::vector<uint8_t> infractionWrites(const RunResult& result) {
  std::vector<uint8_t> values;
  for (const PortWrite& w : writesTo(result, parallel_ports::lpt1))
    if (w.value & infractionSignal) values.push_back(w.value);
  return values;
}

TEST_P(Sensors, LatchedVehicleEvents) {
  for (const SensorCase& c : sensorCases) {
    RunResult result = runScenario(Scenario{.keys = {{0, "1"}},
                                            .sensors = c.lines,
                                            .snapshots = {readAfterLO, readAfterNS},
                                            .limit = seconds(59)});
    EXPECT_EQ(fieldAt(snapshotAt(result, readAfterLO), countLOPos), c.countLO) << c.what;
    EXPECT_EQ(fieldAt(snapshotAt(result, readAfterNS), countNSPos), c.countNS) << c.what;
    EXPECT_EQ(infractionWrites(result), c.extra) << c.what;
  }
}

struct KeyCase {
  const char* what;
  std::vector<TimedKeys> keys;
  std::string countLO;
  std::string countNS;
  std::vector<uint8_t> extra;
};

const KeyCase keyCases[] = {
    {"a with road LO open counts", {{inLOPhase, "a"}}, "1  ", "0  ", {}},
    {"keys typed together all count", {{inLOPhase, "aaaa"}}, "4  ", "0  ", {}},
    {"a with road NS open is an infraction", {{inNSPhase, "a"}}, "0  ", "0  ", {0x05}},
    {"s with road NS open counts, no infraction", {{inNSPhase, "ss"}}, "0  ", "2  ", {}},
    {"s with road LO open is an infraction", {{inLOPhase, "s"}}, "0  ", "0  ", {0x06}},
    {"two infractions in a phase write the pattern again",
     {{inLOPhase, "s"}, {inLOPhase + seconds(2), "s"}},
     "0  ",
     "0  ",
     {0x06, 0x06}},
    {"upper case and other keys are no vehicle",
     {{inLOPhase, "AS1\r\x1b x\xff"}, {inNSPhase, "AS2"}},
     "0  ",
     "0  ",
     {}},
    {"keys in the quit check's way still count",
     {{inLOPhase, "xa"}, {inNSPhase, "ys"}},
     "1  ",
     "1  ",
     {}},
};

TEST_P(VehicleKeys, CountOnTheOpenRoadAndSignalOnTheClosedOne) {
  for (const KeyCase& c : keyCases) {
    Scenario scenario{
        .keys = c.keys, .snapshots = {readAfterLO, readAfterNS}, .limit = seconds(59)};
    scenario.keys.insert(scenario.keys.begin(), TimedKeys{0, "1"});
    RunResult result = runScenario(scenario);
    EXPECT_EQ(fieldAt(snapshotAt(result, readAfterLO), countLOPos), c.countLO) << c.what;
    EXPECT_EQ(fieldAt(snapshotAt(result, readAfterNS), countNSPos), c.countNS) << c.what;
    EXPECT_EQ(infractionWrites(result), c.extra) << c.what;
  }
}

TEST_P(VehicleKeys, CounterWrapsFrom255ToZero) {
  const int64_t after255 = seconds(5);
  const int64_t after256 = seconds(8);
  RunResult result = runScenario(
      Scenario{.keys = {{0, "1"}, {inLOPhase, std::string(255, 'a')}, {seconds(6), "a"}},
               .snapshots = {after255, after256},
               .limit = seconds(9)});
  EXPECT_EQ(fieldAt(snapshotAt(result, after255), countLOPos), "255");
  EXPECT_EQ(fieldAt(snapshotAt(result, after256), countLOPos), "0  ");
}

TEST_P(Infraction, SignalStaysUntilTheNextSwitchAndAfterAQuit) {
  RunResult result = runScenario(
      Scenario{.keys = {{0, "1"}, {inLOPhase, "s"}, {inNSPhase, "a"}, {seconds(34), "q"}},
               .limit = seconds(40)});
  // The run's first writes and a key's infraction come within a few milliseconds; the next
  // switch 30 seconds of 18 ticks later, within a tick.
  const struct {
    uint8_t value;
    double at;
    double tolerance;
  } expected[] = {
      {0x02, 0, 5000},
      {0x02, 0, 5000},
      {0x06, double(inLOPhase), 5000},
      {0x01, 30 * phaseSecondMicroseconds, tickMicroseconds},
      {0x05, double(inNSPhase), 5000},
  };
  std::vector<PortWrite> writes = writesTo(result, parallel_ports::lpt1);
  ASSERT_EQ(writes.size(), std::size(expected));
  for (size_t i = 0; i < writes.size(); ++i) {
    EXPECT_EQ(writes[i].value, expected[i].value) << "write " << i;
    EXPECT_NEAR(double(writes[i].at), expected[i].at, expected[i].tolerance) << "write " << i;
  }
  EXPECT_EQ(result.ending, Ending::awaitingKey) << "back at the menu";
}

// Quitting: the run ends at the first quit check that finds a "q", pending or taken by a poll
// during the pause, on either road; keys with it never reach the menu.
struct QuitCase {
  const char* what;
  int64_t typedAt;
  std::string keys;
  int64_t endsWithin;  // after typedAt, the menu is back and waiting
};

// A q taken by a poll ends the run at the check after that pause, within a second; a q that
// no poll has taken yet is seen by the check itself, before any pause.
const QuitCase quitCases[] = {
    {"q typed while road LO is open", seconds(3) + milliseconds(400), "q", seconds(1)},
    {"q typed while road NS is open", seconds(33) + milliseconds(400), "q", seconds(1)},
    {"q behind a vehicle key", seconds(3) + milliseconds(400), "aq", seconds(1)},
    {"keys typed with the q", seconds(3) + milliseconds(400), "q2", seconds(1)},
    {"q pending at the very start ends the run before its first pause", 0, "1q", milliseconds(500)},
};

TEST_P(Quit, EndsTheRunAtTheNextQuitCheckAndDiscardsKeys) {
  const std::string menuAgain = texts::menu + texts::prompt;
  for (const QuitCase& c : quitCases) {
    Scenario scenario{.keys = {{c.typedAt, c.keys}}, .limit = seconds(60)};
    if (c.typedAt != 0) scenario.keys.insert(scenario.keys.begin(), TimedKeys{0, "1"});
    RunResult result = runScenario(scenario);
    EXPECT_EQ(result.ending, Ending::awaitingKey) << c.what;
    ASSERT_GE(result.console.size(), menuAgain.size()) << c.what;
    EXPECT_EQ(result.console.substr(result.console.size() - menuAgain.size()), menuAgain)
        << c.what << ": the menu and its prompt, and no answer to another key";
    const size_t bannerAgain = result.console.rfind(texts::description);
    const size_t runStart = result.console.find(texts::started);
    ASSERT_NE(runStart, std::string::npos) << c.what;
    EXPECT_GT(bannerAgain, runStart) << c.what << ": the banner is written again";

    std::vector<PortWrite> writes = writesTo(result, parallel_ports::lpt1);
    ASSERT_FALSE(writes.empty());
    EXPECT_LT(writes.back().at, c.typedAt + seconds(1)) << c.what << ": no switch after";
    EXPECT_LT(result.endedAt, c.typedAt + c.endsWithin)
        << c.what << ": the run ended at that check";
    EXPECT_EQ(result.console.find(texts::invalid), std::string::npos)
        << c.what << ": no key reached a menu";
  }
}

TEST_P(Quit, LeavesTheCursorOnTheBottomRowForTheBanner) {
  // The banner after a run starts on row 24, so its first line scrolls the picture up: the
  // last picture row lands above the banner.
  RunResult result =
      runScenario(Scenario{.keys = {{0, "1"}, {seconds(2), "q"}}, .limit = seconds(5)});
  const std::string title = result.console.substr(0, result.console.find("\r\n"));
  int titleRow = -1;
  for (int row = 0; row < 25; ++row)
    if (result.finalScreen.rowUtf8(row) == title) titleRow = row;
  ASSERT_GT(titleRow, 0);
  EXPECT_EQ(result.finalScreen.rowUtf8(titleRow - 1), "                            █       █");
}

}  // namespace
