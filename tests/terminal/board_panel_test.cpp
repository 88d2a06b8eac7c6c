// What the board panel says about the board and the program, its keys, and where it goes on
// terminals of each size.
#include "realmode/host/frontends/board_panel.h"

#include <gtest/gtest.h>

namespace {

std::string lampWords(const PanelLine& line) { return line.text.substr(line.lampColumn + 2); }

// Bit 0 opens NS, bit 1 opens LO and bit 2 lights the infraction lamp: 0x06 is 4 + 2, so LO is
// open, NS closed and the lamp on.
TEST(BoardPanel, LampsFollowTheDataRegister) {
  struct Case {
    uint8_t data;
    Lamp ns, lo, infraction;
  } cases[] = {
      {0x00, Lamp::closed, Lamp::closed, Lamp::infractionOff},  // before the first run
      {0x02, Lamp::closed, Lamp::open, Lamp::infractionOff},
      {0x01, Lamp::open, Lamp::closed, Lamp::infractionOff},
      {0x06, Lamp::closed, Lamp::open, Lamp::infractionOn},
      {0x05, Lamp::open, Lamp::closed, Lamp::infractionOn},
  };
  for (const Case& c : cases) {
    std::vector<PanelLine> lines = panelLines(BoardReadout{0x378, c.data, 0x00, ""}, {});
    ASSERT_GE(lines.size(), 4u);
    // The cast makes a failure print the byte as a number; a uint8_t would be streamed as a
    // character.
    EXPECT_EQ(lines[1].lamp, c.ns) << int(c.data);
    EXPECT_EQ(lines[2].lamp, c.lo) << int(c.data);
    EXPECT_EQ(lines[3].lamp, c.infraction) << int(c.data);
    EXPECT_EQ(lampWords(lines[1]), c.ns == Lamp::open ? "open" : "closed");
    EXPECT_EQ(lampWords(lines[3]), c.infraction == Lamp::infractionOn ? "on" : "off");
  }
}

// The sensor number is bits 4 to 6 of the status byte: 0x30 gives 3, and 0x7F gives 7, which reads
// as no vehicle just as 0 does.
TEST(BoardPanel, BytesAndSensorLines) {
  struct Case {
    uint8_t status;
    const char* sensors;
  } cases[] = {
      {0x00, " Sensors 0: no vehicle"},
      {0x10, " Sensors 1: vehicle on road LO"},
      {0x30, " Sensors 3: vehicle on road NS"},
      {0x7F, " Sensors 7: no vehicle"},
  };
  for (const Case& c : cases) {
    std::vector<PanelLine> lines = panelLines(BoardReadout{0x278, 0x06, c.status, ""}, {});
    EXPECT_EQ(lines[0].text, "Board at 278h (simulated)");
    EXPECT_EQ(lines[4].text.substr(0, 14), " Data 06h  Sta");
    char status[8];
    snprintf(status, sizeof status, "%02Xh", c.status);
    // None of the statuses is 06h, so a match cannot come from the data byte on the same line.
    EXPECT_NE(lines[4].text.find(status), std::string::npos) << lines[4].text;
    EXPECT_EQ(lines[5].text, c.sensors);
  }
}

ProgramView programAt(uint16_t port, bool running) {
  ProgramView program;
  // The port write records the port and starts a run; the wait for a key ends the run but keeps
  // the port. In the other order the run would still be on.
  program.sawPortWrite(port);
  if (!running) program.sawKeyWait();
  return program;
}

// The lines below the board's own six: the port, the run, the keys.
std::vector<std::string> programLines(const BoardReadout& board, const ProgramView& program) {
  std::vector<PanelLine> lines = panelLines(board, program);
  std::vector<std::string> texts;
  // Blank padding at the end is dropped, but a blank line in between stays and fails the
  // comparison.
  for (size_t i = 6; i < lines.size(); ++i) texts.push_back(lines[i].text);
  while (!texts.empty() && texts.back().empty()) texts.pop_back();
  return texts;
}

TEST(BoardPanel, ThePortTheProgramDrivesTheRunAndTheKeys) {
  const BoardReadout simulated{0x378, 0x02, 0x00, ""};
  const BoardReadout real{0x378, 0x02, 0x00, "/dev/parport0"};
  const std::vector<std::string> menuKeys = {
      "Menu keys:",
      " 1 to 4  a menu's choice",
      " Enter   accept a date, time",
      " Backspace erase, Esc cancel",
  };
  const std::vector<std::string> lightLetters = {"A = aberto (open)", "F = fechado (closed)"};
  auto join = [](std::vector<std::string> a, const std::vector<std::string>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
  };
  const std::vector<std::string> simulatedRunKeys =
      join({"Run keys (lower case only):", " a, F1  vehicle on road LO",
            " s, F2  vehicle on road NS", " q      end the run"},
           lightLetters);
  struct Case {
    const char* what;
    BoardReadout board;
    ProgramView program;
    std::vector<std::string> lines;
  } const cases[] = {
      {"at start", simulated, ProgramView{},
       join({"No port is driven yet.", "No run is going on."}, menuKeys)},
      {"in a run", simulated, programAt(0x378, true),
       join({"The program drives 378h.", "A run is going on."}, simulatedRunKeys)},
      {"in a run on LPT2", simulated, programAt(0x278, true),
       join({"The program drives 278h; the", "board is at 378h: its lamps", "are not driven.",
             "A run is going on."},
            simulatedRunKeys)},
      {"after a run", simulated, programAt(0x378, false),
       join({"The program drives 378h.", "No run is going on; the lamps", "keep their last state."},
            menuKeys)},
      {"after a run on LPT2", simulated, programAt(0x278, false),
       join({"The program drives 278h; the", "board is at 378h: its lamps", "are not driven.",
             "No run is going on; the lamps", "keep their last state."},
            menuKeys)},
      {"a real port in a run", real, programAt(0x378, true),
       join({"The program drives 378h.", "A run is going on.", "Run keys (lower case only):",
             " a      vehicle on road LO", " s      vehicle on road NS", " q      end the run"},
            lightLetters)},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(programLines(c.board, c.program), c.lines) << c.what;
    std::vector<PanelLine> lines = panelLines(c.board, c.program);
    // The longest case, a run on LPT2, has the board's 6 lines and 10 more, 16 in all; after a run
    // on LPT2 there are 15, and a blank one makes up the count.
    EXPECT_EQ(lines.size(), size_t(panelLineCount)) << c.what << ": the panel keeps its place";
    for (const PanelLine& line : lines) EXPECT_LE(line.text.size(), size_t(panelWidth)) << c.what;
  }
}

TEST(BoardPanel, FunctionKeysOnlyForTheSimulatedBoard) {
  auto names = [](const std::vector<PanelLine>& lines, const std::string& key) {
    for (const PanelLine& line : lines)
      if (line.text.find(key) != std::string::npos) return true;
    return false;
  };
  ProgramView inARun = programAt(0x378, true);
  // Zero register bytes keep the hexadecimal digits F1 and F2 out of the byte line, where the
  // search would find them.
  std::vector<PanelLine> simulated = panelLines(BoardReadout{0x378, 0, 0, ""}, inARun);
  std::vector<PanelLine> real = panelLines(BoardReadout{0x378, 0, 0, "/dev/parport0"}, inARun);
  EXPECT_EQ(real[0].text, "Board at 378h: /dev/parport0");
  for (const char* key : {"F1", "F2"}) {
    EXPECT_TRUE(names(simulated, key)) << key;
    EXPECT_FALSE(names(real, key)) << key << ": a real port's sensors have no key";
  }
}

// The screen takes 25 rows and 80 columns. Below it, a blank row and eight lines need 25 + 1 + 8 =
// 34 rows; beside it, the panel starts at column 82. A terminal of 33 rows and 111 columns misses
// both by one.
TEST(BoardPanel, PlacementBySize) {
  const int lineCount = panelLineCount;
  struct Case {
    int rows, columns;
    bool shown;
    int firstRow, firstColumn;  // of line 0
    int lastRow, lastColumn;    // of the last line
    int hintRow;
  } cases[] = {
      {25, 112, true, 0, 82, 15, 82, -1},  // just wide enough beside
      {60, 200, true, 0, 82, 15, 82, -1},  // beside wins when both fit
      {34, 80, true, 26, 0, 33, 40, -1},   // below a blank row, in two columns of eight lines
      {33, 111, false, 0, 0, 0, 0, 25},    // neither: the hint on the spare row
      {25, 80, false, 0, 0, 0, 0, -1},     // no spare row for the hint
  };
  for (const Case& c : cases) {
    PanelPlacement p = placePanel(c.rows, c.columns, lineCount);
    EXPECT_EQ(p.shown, c.shown) << c.columns << "x" << c.rows;
    if (c.shown) {
      // Stops the test before front() and back(), which are undefined on an empty vector.
      ASSERT_EQ(p.lineAt.size(), size_t(lineCount));
      EXPECT_EQ(p.lineAt.front(), std::make_pair(c.firstRow, c.firstColumn));
      EXPECT_EQ(p.lineAt.back(), std::make_pair(c.lastRow, c.lastColumn));
      for (auto [row, column] : p.lineAt) {
        // Rows count from 0, so a row must be below the count; column + panelWidth is one past the
        // line's end, so it may equal the width.
        EXPECT_LT(row, c.rows);
        EXPECT_LE(column + panelWidth, c.columns);
      }
    } else {
      EXPECT_EQ(p.hintRow, c.hintRow) << c.columns << "x" << c.rows;
      // The text is set even when hintRow is -1 and no row is left to show it, as with 25 rows.
      EXPECT_EQ(p.hint, "Board panel: make the terminal 112 columns wide or 34 rows high");
    }
  }
}

}  // namespace
