// The machine options of crossing: command lines and what they give, the address spellings,
// the errors, and a help that names every option the parser takes.
#include "realmode/host/apps/crossing_options.h"

#include <gtest/gtest.h>
#include <stdio.h>

#include <string>
#include <vector>

namespace {

// The options as one line, so that a table row can say what a command line gives.
std::string describe(const CrossingOptions& o) {
  char board[16];
  snprintf(board, sizeof board, "%Xh", o.boardBase);
  std::string text = o.board ? std::string("board ") + board : "no board";
  for (const ParportOption& p : o.parports) {
    char base[16];
    snprintf(base, sizeof base, "%Xh", p.base);
    text += std::string("; parport ") + base + "=" + p.device;
  }
  if (!o.traceFile.empty()) text += "; trace " + o.traceFile;
  if (o.finalScreen) text += "; final screen";
  if (o.speed != 1) text += "; speed " + std::to_string(o.speed);
  const TrafficOptions& t = o.traffic;
  if (t.on) {
    char traffic[96];
    snprintf(traffic, sizeof traffic, "; traffic LO %g NS %g red runners %g",
             t.vehiclesPerMinute[trafficLO], t.vehiclesPerMinute[trafficNS], t.redRunnerShare);
    text += traffic;
  }
  if (t.seed) text += "; seed " + std::to_string(*t.seed);
  if (o.simulateMicroseconds > 0)
    text += "; simulate " + std::to_string(o.simulateMicroseconds / 1000000) + " s";
  if (o.json) text += "; json";
  const LabRequest& b = o;
  if (b.runs != 1) text += "; runs " + std::to_string(b.runs);
  if (b.sweep) {
    char sweep[128];
    snprintf(sweep, sizeof sweep, "; sweep LO %g..%g/%g NS %g..%g/%g", b.rates[trafficLO].from,
             b.rates[trafficLO].to, b.rates[trafficLO].step, b.rates[trafficNS].from,
             b.rates[trafficNS].to, b.rates[trafficNS].step);
    text += sweep;
  }
  if (b.shareCount != 1)
    text += "; cells " + std::to_string(b.shareIndex) + "/" + std::to_string(b.shareCount);
  if (o.csv) text += "; csv";
  if (b.threads) text += "; threads " + std::to_string(*b.threads);
  if (o.merge) text += "; merge";
  if (!b.seriesFile.empty())
    text += "; series " + b.seriesFile + " every " +
            std::to_string(b.seriesStepMicroseconds / 1000000) + " s";
  if (o.request == Request::help) text += "; help";
  if (o.request == Request::version) text += "; version";
  return text;
}

TEST(CrossingOptions, CommandLinesAndWhatTheyGive) {
  struct Case {
    std::vector<std::string> arguments;
    std::string options;  // or the start of the error
    bool good;
  } cases[] = {
      {{}, "board 378h", true},
      {{"--board=278", "--parport", "3BC=/dev/parport0", "--trace", "run.csv", "--final-screen"},
       "board 278h; parport 3BCh=/dev/parport0; trace run.csv; final screen",
       true},
      {{"-b", "278", "-p3BC=/dev/parport0", "-trun.csv", "-f"},
       "board 278h; parport 3BCh=/dev/parport0; trace run.csv; final screen",
       true},
      {{"--bo", "none", "--fin"}, "no board; final screen", true},
      {{"--board", "none", "-p", "378=/dev/parport0", "-p", "278=/dev/parport1"},
       "no board; parport 378h=/dev/parport0; parport 278h=/dev/parport1",
       true},
      // The default board gives way to a real port at its address, and only there.
      {{"--parport", "378=/dev/parport0"}, "no board; parport 378h=/dev/parport0", true},
      {{"--parport", "279=/dev/parport0"}, "board 378h; parport 279h=/dev/parport0", true},
      {{"--speed", "100", "--traffic", "NS=2.5,LO=10", "--seed=18446744073709551615",
        "--red-runners", "0.1"},
       "board 378h; speed 100; traffic LO 10 NS 2.5 red runners 0.1; seed 18446744073709551615",
       true},
      {{"--traffic=LO=3", "--simulate", "90m", "--json"},
       "board 378h; traffic LO 3 NS 0 red runners 0.02; simulate 5400 s; json",
       true},
      {{"--traf", "ns=60", "--sim=8h", "--see", "0"},
       "board 378h; traffic LO 0 NS 60 red runners 0.02; seed 0; simulate 28800 s",
       true},
      {{"--simulate", "45s"}, "board 378h; simulate 45 s", true},
      {{"--simulate", "8h", "--sweep", "NS=2..20/2,LO=1.5..6/1.5", "--cells", "2/7", "--seed", "3",
        "--csv", "--threads", "4"},
       "board 378h; seed 3; simulate 28800 s; runs 5; sweep LO 1.5..6/1.5 NS 2..20/2; cells 2/7; "
       "csv; threads 4",
       true},
      {{"--simulate", "1h", "--sweep", "LO=5,NS=0..10/5", "--runs", "2", "--json"},
       "board 378h; simulate 3600 s; json; runs 2; sweep LO 5..5/1 NS 0..10/5",
       true},
      {{"--simulate", "1h", "--traffic", "LO=5", "--runs", "30"},
       "board 378h; traffic LO 5 NS 0 red runners 0.02; simulate 3600 s; runs 30",
       true},
      {{"--simulate", "1h", "--traffic", "LO=5", "--series", "day.csv", "--series-step", "30s"},
       "board 378h; traffic LO 5 NS 0 red runners 0.02; simulate 3600 s; series day.csv every "
       "30 s",
       true},
      {{"--merge", "--csv"}, "board 378h; csv; merge", true},
      {{"--simulate", "1h30m", "--board", "2BC"}, "board 2BCh; simulate 5400 s", true},
      {{"--speed=1", "--simulate", "45s"}, "board 378h; simulate 45 s", true},
      {{"-h"}, "board 378h; help", true},
      {{"--version"}, "board 378h; version", true},
      {{"--trace=-", "--", "--help"}, "extra operand '--help'", false},
      {{"--bogus"}, "unrecognized option '--bogus'", false},
      {{"extra"}, "extra operand 'extra'", false},
      {{"--board"}, "option '--board' requires an argument", false},
      {{"-t"}, "option requires an argument -- 't'", false},
      {{"--final-screen=yes"}, "option '--final-screen' doesn't allow an argument", false},
      {{"--board", "xyz"}, "invalid port address 'xyz' for '--board'", false},
      {{"--board", "FFFF"}, "invalid port address 'FFFF' for '--board'", false},
      {{"--trace", ""}, "invalid file name '' for '--trace'", false},
      {{"--parport", "/dev/parport0"},
       "invalid port and device '/dev/parport0' for '--parport'",
       false},
      {{"--parport", "378="}, "invalid port and device '378=' for '--parport'", false},
      {{"--parport", "FFFF=/dev/parport0"}, "invalid port address 'FFFF' for '--parport'", false},
      {{"--board", "378", "--parport", "379=/dev/parport0"},
       "--parport 379h=/dev/parport0: its registers overlap the simulated board at 378h",
       false},
      {{"--parport", "278=/dev/parport0", "--parport", "277=/dev/parport1"},
       "--parport 277h=/dev/parport1: its registers overlap those of /dev/parport0 at 278h",
       false},
      {{"--speed", "0"}, "invalid speed '0' for '--speed'", false},
      {{"--speed", "101"}, "invalid speed '101' for '--speed'", false},
      {{"--speed", "2.5"}, "invalid speed '2.5' for '--speed'", false},
      {{"--traffic", "LO=10;NS=5"}, "invalid traffic 'LO=10;NS=5' for '--traffic'", false},
      {{"--traffic", "LO="}, "invalid traffic 'LO=' for '--traffic'", false},
      {{"--traffic", "EW=3"}, "invalid traffic 'EW=3' for '--traffic'", false},
      {{"--traffic", "LO=3,LO=4"}, "invalid traffic 'LO=3,LO=4' for '--traffic'", false},
      {{"--traffic", "LO=3,"}, "invalid traffic 'LO=3,' for '--traffic'", false},
      {{"--traffic", "NS=61"}, "invalid traffic 'NS=61' for '--traffic'", false},
      {{"--traffic", "NS=-1"}, "invalid traffic 'NS=-1' for '--traffic'", false},
      {{"--traffic", "NS=nan"}, "invalid traffic 'NS=nan' for '--traffic'", false},
      {{"--traffic", ""}, "invalid traffic '' for '--traffic'", false},
      {{"--traffic", "LO=5", "--board", "none"}, "--traffic needs the simulated board", false},
      {{"--traffic", "LO=5", "--parport", "378=/dev/parport0"},
       "--traffic needs the simulated board",
       false},
      {{"--traffic", "LO=5", "--red-runners", "1.5"},
       "invalid share '1.5' for '--red-runners'",
       false},
      {{"--traffic", "LO=5", "--seed", "-1"}, "invalid seed '-1' for '--seed'", false},
      {{"--seed", "7"}, "--seed: there is no traffic to repeat", false},
      {{"--red-runners", "0.5"}, "--red-runners: there is no traffic", false},
      {{"--json"}, "--json: only the summary of --simulate", false},
      {{"--simulate", "10"}, "invalid length '10' for '--simulate'", false},
      {{"--simulate", "1h", "--board", "none"}, "--simulate needs the simulated board", false},
      {{"--simulate", "1h", "--parport", "278=/dev/parport0"},
       "--simulate: runs on virtual time, without a real port",
       false},
      {{"--simulate", "1h", "--speed", "10"}, "--simulate: runs as fast as it can", false},
      {{"--simulate", "1h", "--board", "300"},
       "--simulate: the program drives one of LPT1 to LPT4 (378, 278, 3BC, 2BC), so a board at "
       "300h would never see a light change",
       false},
      {{"--simulate", "1h", "--final-screen"}, "--simulate: shows no screen", false},
      {{"--simulate", "1h", "--sweep", "LO=1..2/1,NS=1..x/1"},
       "invalid grid 'LO=1..2/1,NS=1..x/1'",
       false},
      {{"--simulate", "1h", "--sweep", "LO=1..2/1,LO=1..2/1"}, "invalid grid", false},
      {{"--simulate", "1h", "--sweep", "EW=1..2/1,NS=1"}, "invalid grid", false},
      {{"--simulate", "1h", "--traffic", "LO=1", "--runs", "1001"},
       "invalid number of runs",
       false},
      {{"--simulate", "1h", "--traffic", "LO=1", "--runs", "2", "--threads", "0"},
       "invalid number of threads '0'",
       false},
      {{"--simulate", "1h", "--traffic", "LO=1", "--series", ""}, "invalid file name ''", false},
      {{"--simulate", "1h", "--traffic", "LO=1", "--series", "s.csv", "--series-step", "0s"},
       "invalid step '0s'",
       false},
      {{"--simulate", "1h", "--sweep", "LO=1..2/1,NS=1", "--cells", "1/2"},
       "--cells: the shares of a sweep merge only if they draw the same traffic; give --seed S",
       false},
      {{"--merge", "--traffic", "LO=1"}, "--merge reads the shares' JSON", false},
  };
  for (const Case& c : cases) {
    std::string line;
    for (const std::string& a : c.arguments) line += " " + a;
    SCOPED_TRACE("crossing" + line);
    ParsedOptions parsed = parseCrossingOptions(c.arguments);
    if (c.good) {
      EXPECT_EQ(parsed.error, "");
      EXPECT_EQ(describe(parsed.options), c.options);
    } else {
      EXPECT_EQ(parsed.error.rfind(c.options, 0), 0u) << "got: " << parsed.error;
    }
  }
}

// Hex digits in either case are taken, with 0x before or h after them. FFFEh is the highest base
// because its second register then lies at FFFFh; from FFFFh it would pass the end of the 16-bit
// range. A sign, a trailing blank or a prefix without digits is refused.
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
    // A start value that no row expects, so a parser that returned true without storing a base
    // would fail even for address 0. After a refusal the value is not checked.
    uint16_t base = 0xAAAA;
    EXPECT_EQ(parsePortBase(c.text, base), c.good) << "'" << c.text << "'";
    if (c.good) {
      EXPECT_EQ(base, c.base) << "'" << c.text << "'";
    }
  }
}

// The limits of an option's row.
OptionLimits limitsOf(const std::string& name) {
  for (const CrossingOptionRow& row : crossingOptionRows())
    if (row.name == name) return row.limits;
  ADD_FAILURE() << "no option " << name;
  return {};
}

TEST(CrossingOptions, DurationsWithinSimulatesLimits) {
  struct Case {
    const char* text;
    int64_t seconds;  // 0: refused
  } cases[] = {
      {"45s", 45},    {"90m", 5400},      {"8h", 28800}, {"168h", 604800}, {"1h30m", 5400},
      {"1.5h", 5400}, {"2h15m30s", 8130}, {"0.5m", 30},  {"1m1s", 61},     {"167h60m", 604800},
      {"169h", 0},    {"167h61m", 0},     {"0s", 0},     {"0.5s", 0},      {"10", 0},
      {"s", 0},       {"8d", 0},          {"-5m", 0},    {"", 0},          {"30m1h", 0},
      {"1h1h", 0},    {"1..5h", 0},       {"h30m", 0},   {"1h 30m", 0},    {".5h", 1800},
  };
  const OptionLimits limits = limitsOf("simulate");
  for (const Case& c : cases) {
    int64_t microseconds = 0;
    EXPECT_EQ(parseDuration(c.text, limits, microseconds), c.seconds != 0) << "'" << c.text << "'";
    if (c.seconds != 0) {
      EXPECT_EQ(microseconds, c.seconds * 1000000) << "'" << c.text << "'";
    }
  }
}

// The help as running text: the line breaks and the padding of its columns as single blanks.
std::string runningText(const std::string& help) {
  std::string text;
  for (char c : help) {
    if (c == '\n') c = ' ';
    if (c != ' ' || (!text.empty() && text.back() != ' ')) text += c;
  }
  return text;
}

TEST(CrossingOptions, EveryHelpLineFitsEightyColumns) {
  std::string usage = crossingUsage();
  for (size_t at = 0, end; at < usage.size(); at = end + 1) {
    end = usage.find('\n', at);
    EXPECT_LE(end - at, 80u) << usage.substr(at, end - at);
  }
}

TEST(CrossingOptions, HelpShowsEachRowsSentenceLimitsAndDefault) {
  const std::string text = runningText(crossingUsage());
  for (const CrossingOptionRow& row : crossingOptionRows()) {
    SCOPED_TRACE(row.longOption.name);
    std::string limits = limitsSentence(row.limits);
    std::string shown = runningText(row.help) + (limits.empty() ? "" : "; " + limits);
    if (!row.defaultValue.empty()) shown += " (default: " + row.defaultValue + ")";
    EXPECT_NE(text.find(shown), std::string::npos) << shown << " in\n" << crossingUsage();
  }
}

TEST(CrossingOptions, LimitsAsTheHelpAndTheErrorsWriteThem) {
  struct Case {
    OptionLimits limits;
    const char* sentence;
  } cases[] = {
      {{OptionLimits::number, "N", 1, 100}, "N from 1 to 100"},
      {{OptionLimits::number, "P", 0, 0.5}, "P from 0 to 0.5"},
      {{OptionLimits::address, "ADDR", 0, 0xFFFE}, "ADDR from 0 to FFFE"},
      {{OptionLimits::duration, "D", 1, 7 * 24 * 3600}, "D from 1s to 168h"},
      {{OptionLimits::duration, "D", 90, 5400}, "D from 90s to 90m"},
      {{OptionLimits::none, "", 0, 0}, ""},
  };
  for (const Case& c : cases) EXPECT_EQ(limitsSentence(c.limits), c.sentence);
}

TEST(CrossingOptions, HelpNamesEveryOptionTheParserTakes) {
  std::string usage = crossingUsage();
  // The rows come from the parser's own table, so an option added there without a help line fails
  // here.
  for (const option& o : crossingOptionTable()) {
    std::string name = std::string("--") + o.name + (o.has_arg == required_argument ? "=" : "");
    // Values from 256 up belong to options without a short letter. Four blanks take the place of a
    // short form such as "-b, ", so that the long names line up.
    std::string shown =
        o.val < 256 ? std::string("-") + static_cast<char>(o.val) + ", " + name : "    " + name;
    EXPECT_NE(usage.find("  " + shown), std::string::npos) << shown << " in\n" << usage;
  }
}

}  // namespace
