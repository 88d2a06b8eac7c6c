// The machine options of crossing: what each accepts, the defaults, and the one-line errors.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "realmode/host/apps/crossing_options.h"

namespace {

TEST(CrossingOptions, NoOptionsGiveTheBoardAt378AndNothingElse) {
  ParsedOptions parsed = parseCrossingOptions({});
  ASSERT_EQ(parsed.error, "");
  EXPECT_TRUE(parsed.options.board);
  EXPECT_EQ(parsed.options.boardBase, 0x378);
  EXPECT_TRUE(parsed.options.parports.empty());
  EXPECT_EQ(parsed.options.traceFile, "");
  EXPECT_FALSE(parsed.options.finalScreen);
}

TEST(CrossingOptions, PortBaseSpellings) {
  struct Case {
    const char* text;
    bool good;
    uint16_t base;
  } cases[] = {
      {"378", true, 0x378}, {"0x278", true, 0x278}, {"3BCh", true, 0x3BC}, {"2bc", true, 0x2BC},
      {"0", true, 0},       {"FFFE", true, 0xFFFE}, {"FFFF", false, 0},    {"10000", false, 0},
      {"", false, 0},       {"0x", false, 0},       {"h", false, 0},       {"37g", false, 0},
      {"-378", false, 0},   {"378 ", false, 0},
  };
  for (const Case& c : cases) {
    uint16_t base = 0xAAAA;
    EXPECT_EQ(parsePortBase(c.text, base), c.good) << "'" << c.text << "'";
    if (c.good) {
      EXPECT_EQ(base, c.base) << "'" << c.text << "'";
    }
  }
}

TEST(CrossingOptions, GoodCommandLines) {
  ParsedOptions parsed = parseCrossingOptions(
      {"--board=278", "--parport", "3BC=/dev/parport0", "--trace", "run.csv", "--final-screen"});
  ASSERT_EQ(parsed.error, "");
  const CrossingOptions& o = parsed.options;
  EXPECT_TRUE(o.board);
  EXPECT_EQ(o.boardBase, 0x278);
  ASSERT_EQ(o.parports.size(), 1u);
  EXPECT_EQ(o.parports[0].base, 0x3BC);
  EXPECT_EQ(o.parports[0].device, "/dev/parport0");
  EXPECT_EQ(o.traceFile, "run.csv");
  EXPECT_TRUE(o.finalScreen);
  EXPECT_FALSE(parseCrossingOptions({"--board", "none"}).options.board);
  EXPECT_TRUE(parseCrossingOptions({"--help"}).options.help);
  EXPECT_TRUE(parseCrossingOptions({"--version"}).options.version);
}

TEST(CrossingOptions, TheDefaultBoardGivesWayToARealPortAtItsAddress) {
  ParsedOptions parsed = parseCrossingOptions({"--parport", "378=/dev/parport0"});
  ASSERT_EQ(parsed.error, "");
  EXPECT_FALSE(parsed.options.board);
  parsed = parseCrossingOptions({"--parport", "278=/dev/parport0"});
  ASSERT_EQ(parsed.error, "");
  EXPECT_TRUE(parsed.options.board) << "a port elsewhere leaves the board in place";
}

TEST(CrossingOptions, BadCommandLinesAreNamedInTheError) {
  struct Case {
    std::vector<std::string> arguments;
    const char* errorStart;
  } cases[] = {
      {{"--bogus"}, "unknown option --bogus"},
      {{"extra"}, "unknown option extra"},
      {{"--board"}, "--board needs a value"},
      {{"--board", "xyz"}, "--board xyz: not a port address"},
      {{"--trace"}, "--trace needs a value"},
      {{"--help=yes"}, "--help takes no value"},
      {{"--parport", "/dev/parport0"}, "--parport /dev/parport0: expected ADDR=DEVICE"},
      {{"--parport", "378="}, "--parport 378=: expected ADDR=DEVICE"},
      {{"--parport", "FFFF=/dev/parport0"}, "--parport FFFF=/dev/parport0: not a port address"},
      {{"--board", "378", "--parport", "379=/dev/parport0"},
       "--parport 379h=/dev/parport0: its registers overlap the simulated board at 378h"},
      {{"--parport", "278=/dev/parport0", "--parport", "277=/dev/parport1"},
       "--parport 277h=/dev/parport1: its registers overlap those of /dev/parport0 at 278h"},
  };
  for (const Case& c : cases) {
    std::string error = parseCrossingOptions(c.arguments).error;
    EXPECT_EQ(error.rfind(c.errorStart, 0), 0u) << "got: " << error;
  }
}

TEST(CrossingOptions, TrafficSpeedAndSimulation) {
  ParsedOptions parsed =
      parseCrossingOptions({"--speed", "100", "--traffic", "NS=2.5,LO=10",
                            "--seed=18446744073709551615", "--red-runners", "0.1"});
  ASSERT_EQ(parsed.error, "");
  const CrossingOptions& o = parsed.options;
  EXPECT_EQ(o.speed, 100);
  EXPECT_TRUE(o.traffic.on);
  EXPECT_EQ(o.traffic.vehiclesPerMinute[0], 10);
  EXPECT_EQ(o.traffic.vehiclesPerMinute[1], 2.5);
  EXPECT_TRUE(o.traffic.seedGiven);
  EXPECT_EQ(o.traffic.seed, 18446744073709551615u);
  EXPECT_EQ(o.traffic.redRunnerShare, 0.1);

  parsed = parseCrossingOptions({"--traffic", "LO=3", "--simulate", "90m", "--json"});
  ASSERT_EQ(parsed.error, "");
  EXPECT_EQ(o.traffic.vehiclesPerMinute[0], 3);
  EXPECT_EQ(o.traffic.vehiclesPerMinute[1], 0) << "a road left out has no traffic";
  EXPECT_EQ(o.traffic.redRunnerShare, 0.02);
  EXPECT_FALSE(o.traffic.seedGiven);
  EXPECT_EQ(o.speed, 1);
  EXPECT_EQ(o.simulateMicroseconds, 90 * 60 * 1000000LL);
  EXPECT_TRUE(o.json);
}

TEST(CrossingOptions, Durations) {
  struct Case {
    const char* text;
    int64_t seconds;  // 0: refused
  } cases[] = {
      {"45s", 45}, {"90m", 5400}, {"8h", 28800}, {"168h", 604800}, {"169h", 0}, {"0s", 0},
      {"10", 0},   {"s", 0},      {"1.5h", 0},   {"8d", 0},        {"-5m", 0},  {"", 0},
  };
  for (const Case& c : cases) {
    int64_t microseconds = 0;
    EXPECT_EQ(parseDuration(c.text, microseconds), c.seconds != 0) << "'" << c.text << "'";
    if (c.seconds != 0) {
      EXPECT_EQ(microseconds, c.seconds * 1000000) << "'" << c.text << "'";
    }
  }
}

TEST(CrossingOptions, TrafficSpeedAndSimulationErrors) {
  struct Case {
    std::vector<std::string> arguments;
    const char* errorStart;
  } cases[] = {
      {{"--speed", "0"}, "--speed 0: not a whole number from 1 to 100"},
      {{"--speed", "101"}, "--speed 101: not a whole number from 1 to 100"},
      {{"--speed", "2.5"}, "--speed 2.5: not a whole number"},
      {{"--traffic", "LO=10;NS=5"}, "--traffic LO=10;NS=5: expected LO=R,NS=R"},
      {{"--traffic", "LO="}, "--traffic LO=: expected LO=R,NS=R"},
      {{"--traffic", "EW=3"}, "--traffic EW=3: expected LO=R,NS=R"},
      {{"--traffic", "LO=3,LO=4"}, "--traffic LO=3,LO=4: expected LO=R,NS=R"},
      {{"--traffic", "LO=3,"}, "--traffic LO=3,: expected LO=R,NS=R"},
      {{"--traffic", "NS=61"}, "--traffic NS=61: expected LO=R,NS=R"},
      {{"--traffic", "NS=-1"}, "--traffic NS=-1: expected LO=R,NS=R"},
      {{"--traffic", "NS=nan"}, "--traffic NS=nan: expected LO=R,NS=R"},
      {{"--traffic", ""}, "--traffic : expected LO=R,NS=R"},
      {{"--traffic", "LO=5", "--board", "none"}, "--traffic needs the simulated board"},
      {{"--traffic", "LO=5", "--parport", "378=/dev/parport0"},
       "--traffic needs the simulated board"},
      {{"--traffic", "LO=5", "--red-runners", "1.5"}, "--red-runners 1.5: not a share from 0 to 1"},
      {{"--traffic", "LO=5", "--seed", "-1"}, "--seed -1: not a whole number"},
      {{"--seed", "7"}, "--seed: there is no traffic to repeat"},
      {{"--red-runners", "0.5"}, "--red-runners: there is no traffic"},
      {{"--json"}, "--json: only the summary of --simulate"},
      {{"--simulate", "10"}, "--simulate 10: expected a length such as 45s"},
      {{"--simulate", "1h", "--board", "none"}, "--simulate needs the simulated board"},
      {{"--simulate", "1h", "--parport", "278=/dev/parport0"},
       "--simulate: runs on virtual time, without a real port"},
      {{"--simulate", "1h", "--speed", "10"}, "--simulate: runs as fast as it can"},
      {{"--simulate", "1h", "--final-screen"}, "--simulate: shows no screen"},
  };
  for (const Case& c : cases) {
    std::string error = parseCrossingOptions(c.arguments).error;
    EXPECT_EQ(error.rfind(c.errorStart, 0), 0u) << "got: " << error;
  }
}

TEST(CrossingOptions, HelpListsEveryOptionWithItsDefault) {
  std::string usage = crossingUsage();
  for (const char* text :
       {"--board ADDR|none", "(default: 378)", "--parport ADDR=DEV", "--trace FILE",
        "--final-screen", "--speed N", "(default: 1)", "with a real port", "--traffic LO=R,NS=R",
        "--red-runners P", "(default: 0.02)", "--seed S", "--simulate DURATION", "--json", "--help",
        "--version"})
    EXPECT_NE(usage.find(text), std::string::npos) << text;
}

}  // namespace
