// The console dialogue: banner, main menu, configuration, port selection, every key code at
// each of them, and runs one after another.
#include <gtest/gtest.h>

#include <regex>
#include <string>

#include "crossing/crossing_state.h"
#include "tests/crossing/crossing_scenario.h"
#include "tests/crossing/crossing_texts.h"

namespace {

BOTH_BUILDS_SUITE(Banner, CrossingScenario);
BOTH_BUILDS_SUITE(MainMenu, CrossingScenario);
BOTH_BUILDS_SUITE(ConfigMenu, CrossingScenario);
BOTH_BUILDS_SUITE(PortSelection, CrossingScenario);
BOTH_BUILDS_SUITE(Runs, CrossingScenario);

// Everything the program writes before its first key: banner, menu, prompt.
std::string opening(ProgramBuild build) {
  // With no keys typed the program must stop at its prompt, which the ending confirms, so the
  // console holds the complete opening. Tests use its length as the point where replies begin.
  RunResult result = runScenario(Scenario{.limit = seconds(1)}, build);
  EXPECT_EQ(result.ending, Ending::awaitingKey);
  return result.console;
}

// The console after the opening, with these keys typed at the start.
RunResult afterKeys(ProgramBuild build, const std::string& keys, int64_t limit = seconds(1)) {
  // The console in the result still includes the opening; callers cut it off with tail.
  return runScenario(Scenario{.keys = {{0, keys}}, .limit = limit}, build);
}

std::string tail(const RunResult& result, size_t skip) { return result.console.substr(skip); }

TEST_P(Banner, TitleDescriptionCreditsThenMenuAndPrompt) {
  const std::string console = opening(build());
  const std::string menuAndPrompt = texts::menu + texts::prompt;
  // Guards the subtraction of sizes below, which would wrap around on a shorter console.
  ASSERT_GE(console.size(), menuAndPrompt.size());
  EXPECT_EQ(console.substr(console.size() - menuAndPrompt.size()), menuAndPrompt);

  const std::string banner = console.substr(0, console.size() - menuAndPrompt.size());
  // The description is literal text, so its dots and brackets are escaped first: "a.b" becomes
  // "a\.b". The pattern asks for exactly four names, three followed by a comma and one without,
  // and regex_match makes it cover the entire banner.
  const std::regex shape(
      "[ -~]{1,78}\r\n" + std::regex_replace(texts::description, std::regex("[.()]"), "\\$&") +
      "\r\nProfessor: [A-Za-z. ]+\r\nIntegrantes: ([A-Za-z. ]+, ){3}[A-Za-z. ]+\r\n");
  EXPECT_TRUE(std::regex_match(banner, shape)) << banner;
}

TEST_P(Banner, StartsAtTheTopLeftOfABlankScreen) {
  RunResult result = runScenario(Scenario{.limit = seconds(1)});
  EXPECT_EQ(result.finalScreen.rowUtf8(0).substr(0, 8), result.console.substr(0, 8));
}

// The screen as the opening leaves it; the web page's test compares its screen with this too.
TEST_P(Banner, GoldenScreenOfTheBannerAndMenu) {
  expectGoldenScreen(runScenario(Scenario{.limit = seconds(1)}).finalScreen, "menu");
}

// What follows the opening for one key at the prompt.
TEST_P(MainMenu, EveryKeyCode) {
  const size_t skip = opening(build()).size();
  // An int counter can reach 256 and end the loop, which an 8-bit one could not. Code 0 is tested
  // too, as the sized string constructor keeps a zero byte.
  for (int code = 0; code < 256; ++code) {
    const char key = static_cast<char>(code);
    RunResult result = afterKeys(build(), std::string(1, key));
    const std::string after = tail(result, skip);
    switch (key) {
      case '1':
        // The run goes on until the 1 s limit, so only the start of its text is compared.
        EXPECT_EQ(after.substr(0, texts::started.size() + texts::header.size()),
                  texts::started + texts::header);
        EXPECT_EQ(result.ending, Ending::timeLimit);
        break;
      case '2':
        EXPECT_EQ(after, texts::config);
        break;
      case '3':
        EXPECT_EQ(result.ending, Ending::terminated);
        EXPECT_EQ(result.exitCode, 0);
        EXPECT_EQ(after, "");
        break;
      default:
        EXPECT_EQ(after, texts::invalid + texts::prompt) << "key code " << code;
        EXPECT_EQ(result.ending, Ending::awaitingKey);
    }
  }
}

TEST_P(MainMenu, InvalidKeysOneAfterAnotherRepeatThePromptAlone) {
  const size_t skip = opening(build()).size();
  // Four keys: 0, Escape, 4 and Enter. The literal is split because "\x1b4" would be read as one
  // hexadecimal escape.
  RunResult result = afterKeys(build(),
                               "0\x1b"
                               "4\r");
  std::string expected;
  for (int i = 0; i < 4; ++i) expected += texts::invalid + texts::prompt;
  EXPECT_EQ(tail(result, skip), expected);
}

TEST_P(ConfigMenu, EveryKeyCode) {
  const size_t skip = opening(build()).size() + texts::config.size();
  for (int code = 0; code < 256; ++code) {
    const char key = static_cast<char>(code);
    RunResult result = afterKeys(build(), std::string("2") + key);
    const std::string after = tail(result, skip);
    EXPECT_EQ(result.ending, Ending::awaitingKey) << "key code " << code;
    switch (key) {
      case '1':
        // These 14 characters end just before the date itself.
        EXPECT_EQ(after.substr(0, 14), "\r\nData atual: ");
        break;
      case '2':
        EXPECT_EQ(after, texts::ports);
        break;
      case '3':
        EXPECT_EQ(after, texts::menu + texts::prompt);
        break;
      default:
        EXPECT_EQ(after, texts::invalid + texts::config) << "key code " << code;
    }
  }
}

TEST_P(PortSelection, EveryKeyCodeReturnsToTheMainMenu) {
  const size_t skip = opening(build()).size() + texts::config.size() + texts::ports.size();
  for (int code = 0; code < 256; ++code) {
    const char key = static_cast<char>(code);
    RunResult result = afterKeys(build(), std::string("22") + key);
    // A rejected key also leads back to the main menu, whereas the configuration menu repeats
    // itself.
    const bool listed = key >= '1' && key <= '4';
    EXPECT_EQ(tail(result, skip), (listed ? "" : texts::invalid) + texts::menu + texts::prompt)
        << "key code " << code;
  }
}

struct PortCase {
  std::string key;
  uint16_t dataPort;  // the board there also holds the status register, at dataPort + 1
};

const PortCase portCases[] = {
    {"1", 0x378}, {"2", 0x278}, {"3", 0x3BC},
    {"4", 0x2BC}, {"9", 0x378},  // a rejected key keeps the addresses
};

// The selected board sees a vehicle on road LO; every other board a vehicle on road NS, which
// would be an infraction if the run read its sensors there.
TEST_P(PortSelection, TheRunUsesTheChosenAddresses) {
  for (const PortCase& c : portCases) {
    Scenario scenario{
        .keys = {{0, "22" + c.key + "1"}}, .snapshots = {seconds(3)}, .limit = seconds(4)};
    // Boards are told apart by address, not by key: 0x378 is listed twice, under 1 and 9, and must
    // get the LO vehicle from both entries when it is the chosen one.
    for (const PortCase& other : portCases)
      scenario.sensors.push_back({seconds(2),
                                  other.dataPort == c.dataPort ? sensorVehicleLO : sensorVehicleNS,
                                  other.dataPort});
    RunResult result = runScenario(scenario);
    // Without any write the loop below would pass with nothing checked.
    ASSERT_FALSE(result.portWrites.empty());
    for (const PortWrite& w : result.portWrites) EXPECT_EQ(w.port, c.dataPort) << "key " << c.key;
    // An infraction would add a third write, and the next switch is due only after about 30 s,
    // beyond the 4 s limit.
    EXPECT_EQ(writesTo(result, c.dataPort).size(), 2u) << "first write and first switch only";
    EXPECT_EQ(fieldAt(snapshotAt(result, seconds(3)), countLOPos), "1  ") << "key " << c.key;
  }
}

// Two runs, from 0 to 5 s and from 6 to 11 s, then the exit at 12 s. Both snapshots fall 2.5 s
// into their run, so level, countdown and counters must match.
TEST_P(Runs, FollowOneAnotherWithTheBannerAgainAndEndWithExitCodeZero) {
  Scenario scenario{.keys = {{0, "1"},
                             {seconds(5), "q"},
                             {seconds(6), "1"},
                             {seconds(11), "q"},
                             {seconds(12), "3"}},
                    .snapshots = {seconds(2) + milliseconds(500), seconds(8) + milliseconds(500)},
                    .limit = seconds(20)};
  RunResult result = runScenario(scenario);
  EXPECT_EQ(result.ending, Ending::terminated);
  EXPECT_EQ(result.exitCode, 0);
  const std::string once = opening(build());
  const std::string run = texts::started + texts::header;
  size_t at = 0;
  for (int pass = 0; pass < 3; ++pass) {
    // After each pass, at stands just behind the opening found. A run's text must start there, and
    // the next opening must lie further on. On pass 0 the opening is expected at 0, equal to at,
    // hence the exception; pass 2 has no run, so at must finish at the console's end.
    size_t banner = result.console.find(once, at);
    ASSERT_NE(banner, std::string::npos) << "banner and menu of pass " << pass;
    if (pass > 0) {
      EXPECT_GT(banner, at);
    }
    at = banner + once.size();
    if (pass < 2) {
      EXPECT_EQ(result.console.compare(at, run.size(), run), 0) << "run " << pass;
    }
  }
  EXPECT_EQ(at, result.console.size()) << "nothing after the last menu";

  const ScreenSnapshot& first = snapshotAt(result, seconds(2) + milliseconds(500));
  const ScreenSnapshot& second = snapshotAt(result, seconds(8) + milliseconds(500));
  EXPECT_EQ(second.utf8(), first.utf8()) << "the second picture stands in the same rows";
}

// The keys 222 choose the configuration, the port selection and board 0x278; the second run starts
// without choosing again. The runs last 3 s and 2 s, too short for a second switch.
TEST_P(Runs, KeepTheChosenPortAfterAQuit) {
  RunResult result = runScenario(Scenario{
      .keys = {{0, "222"}, {0, "1"}, {seconds(3), "q"}, {seconds(4), "1"}}, .limit = seconds(6)});
  std::vector<PortWrite> writes = writesTo(result, 0x278);
  EXPECT_EQ(writes.size(), 4u) << "two runs, each its first write and its first switch";
  // Equal sizes mean that no write went to another port.
  EXPECT_EQ(writes.size(), result.portWrites.size());
}

}  // namespace
