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
  // Sixteen bytes leave room to spare: the longest 16-bit address, FFFFh, takes five characters
  // and a NUL.
  char board[16];
  snprintf(board, sizeof board, "%Xh", o.boardBase);
  // The address is shown only with a board, so a row without one says nothing of boardBase.
  std::string text = o.board ? std::string("board ") + board : "no board";
  // Ports are listed as they are stored, so a row with two of them also checks that they keep the
  // order of the command line.
  for (const ParportOption& p : o.parports) {
    char base[16];
    snprintf(base, sizeof base, "%Xh", p.base);
    text += std::string("; parport ") + base + "=" + p.device;
  }
  if (!o.traceFile.empty()) text += "; trace " + o.traceFile;
  if (o.finalScreen) text += "; final screen";
  if (o.request == Request::help) text += "; help";
  if (o.request == Request::version) text += "; version";
  return text;
}

// A --parport at the default board's address drops the board, but an overlap with a board named by
// --board is an error. Overlap is judged over two registers: a port at 277h also takes 278h and so
// collides with one based there, while a port at 279h stays clear of the board at 378h.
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
      // rfind with position 0 matches only at the start, so a row may leave out the tail of a
      // message, such as a reason after the quoted value.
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
