// The machine options of crossing: what each accepts, the defaults, and the one-line errors.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "realmode/host/apps/crossing_options.h"

namespace {

// Runs parseCrossingOptions on argument lists held in memory and checks the options or the error
// text that comes back; parsePortBase is also tested on its own. Where a result is kept in parsed,
// an assertion on its error comes before its options are read, so a failed parse stops the test
// there. The cases also cover how the default board, an explicit --board and the real ports share
// the address space.
TEST(CrossingOptions, NoOptionsGiveTheBoardAt378AndNothingElse) {
  ParsedOptions parsed = parseCrossingOptions({});
  ASSERT_EQ(parsed.error, "");
  EXPECT_TRUE(parsed.options.board);
  EXPECT_EQ(parsed.options.boardBase, 0x378);
  EXPECT_TRUE(parsed.options.parports.empty());
  EXPECT_EQ(parsed.options.traceFile, "");
  EXPECT_FALSE(parsed.options.finalScreen);
}

// The digits are hexadecimal in either case, with an optional 0x before or h after, and nothing
// else around them: a trailing blank fails. FFFF is refused although it fits in 16 bits.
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
    // A start value that no case expects: with 0 here, the case "0" would pass even if base were
    // never written.
    uint16_t base = 0xAAAA;
    EXPECT_EQ(parsePortBase(c.text, base), c.good) << "'" << c.text << "'";
    if (c.good) {
      EXPECT_EQ(base, c.base) << "'" << c.text << "'";
    }
  }
}

TEST(CrossingOptions, GoodCommandLines) {
  // A value may follow = or be the next argument; the one for --parport has an = of its own
  // between address and device.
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

// Only the default board gives way: an explicit --board that overlaps a real port is an error, as
// the case with 378 and 379 below shows.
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
    // rfind with position 0 can match only at the start, so this tests a prefix and leaves the
    // text after errorStart free.
    EXPECT_EQ(error.rfind(c.errorStart, 0), 0u) << "got: " << error;
  }
}

TEST(CrossingOptions, HelpListsEveryOptionWithItsDefault) {
  std::string usage = crossingUsage();
  for (const char* text : {"--board ADDR|none", "(default: 378)", "--parport ADDR=DEV",
                           "--trace FILE", "--final-screen", "--help", "--version"})
    EXPECT_NE(usage.find(text), std::string::npos) << text;
}

}  // namespace
