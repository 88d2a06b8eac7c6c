// What the board panel says about the board and the program, its keys, and where it goes on
// terminals of each size.
#include "realmode/host/frontends/board_panel.h"

#include <gtest/gtest.h>

namespace {

// The text from two columns past the lamp's column to the line's end, which must be the state's
// word alone. substr throws if the line is shorter than that.
std::string lampWords(const PanelLine& line) { return line.text.substr(line.lampColumn + 2); }

// The cases treat the byte as separate bits: 01h opens NS, 02h opens LO and 04h lights the
// infraction lamp. So 06h is 04h + 02h, LO open with the infraction lamp on, and with no bit set
// both roads are closed.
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
    // Stops the test here when lines are missing, since the checks below index up to lines[3].
    ASSERT_GE(lines.size(), 4u);
    // The cast makes a failure print the byte as a number; a uint8_t would be printed as a
    // character.
    EXPECT_EQ(lines[1].lamp, c.ns) << int(c.data);
    EXPECT_EQ(lines[2].lamp, c.lo) << int(c.data);
    EXPECT_EQ(lines[3].lamp, c.infraction) << int(c.data);
    EXPECT_EQ(lampWords(lines[1]), c.ns == Lamp::open ? "open" : "closed");
    EXPECT_EQ(lampWords(lines[3]), c.infraction == Lamp::infractionOn ? "on" : "off");
  }
}

// The sensor number is bits 4 to 6 of the status byte: 10h gives 1, 30h gives 3, and 7Fh gives 7
// whatever its low four bits are. Only 1 and 3 name a road; 0 and 7 both mean no vehicle.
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
    // Only the start of the line is compared exactly. The status byte is searched for below, so
    // its column may move without failing the test.
    EXPECT_EQ(lines[4].text.substr(0, 14), " Data 06h  Sta");
    char status[8];
    snprintf(status, sizeof status, "%02Xh", c.status);
    EXPECT_NE(lines[4].text.find(status), std::string::npos) << lines[4].text;
    EXPECT_EQ(lines[5].text, c.sensors);
  }
}

// The program's view with the level its screen shows and that level's greens.
ProgramView programAt(uint16_t port, bool running, uint8_t level = 0, int greenLO = 0,
                      int greenNS = 0) {
  // The state is reached through the view's own events, and their order matters: the port write
  // starts the run and the key wait ends it. The other way round, the view would be left in a run.
  ProgramView program;
  program.sawPortWrite(port);
  if (!running) program.sawKeyWait();
  program.level = level;
  program.greenSeconds[trafficLO] = greenLO;
  program.greenSeconds[trafficNS] = greenNS;
  return program;
}

// The lines below the board's own six: the port, the run, the keys, the picture.
std::vector<std::string> programLines(const BoardReadout& board, const ProgramView& program) {
  std::vector<PanelLine> lines = panelLines(board, program);
  std::vector<std::string> texts;
  // Empty lines at the end are dropped below, so that the expected lists need not spell out the
  // padding. An empty line between two texts is kept and would fail a comparison.
  for (size_t i = 6; i < lines.size(); ++i) texts.push_back(lines[i].text);
  while (!texts.empty() && texts.back().empty()) texts.pop_back();
  return texts;
}

// Covers three things that vary together: whether a port was driven, whether a run goes on, and
// whether the driven port is the board's own. The run's function keys are expected only on a
// simulated board whose port the program drives; the other runs list the letters alone.
TEST(BoardPanel, ThePortTheProgramDrivesTheRunAndTheKeys) {
  const BoardReadout simulated{0x378, 0x02, 0x00, ""};
  const BoardReadout real{0x378, 0x02, 0x00, "/dev/parport0"};
  const std::vector<std::string> menuKeys = {
      "Menu keys:",
      " 1 to 4  a menu's choice",
      " Enter   accept a date, time",
      " Backspace erase, Esc cancel",
  };
  const std::vector<std::string> picture = {"A = open (aberto), F = closed",
                                            "By the letters: seconds left",
                                            "By each road: vehicles passed"};
  // Takes the first list by value and appends to that copy, so the shared lists stay unchanged
  // from case to case and calls can be nested.
  auto join = [](std::vector<std::string> a, const std::vector<std::string>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
  };
  const std::vector<std::string> functionKeys = {
      "Run keys (lower case only):", " a, F1  vehicle on road LO", " s, F2  vehicle on road NS",
      " q      end the run"};
  const std::vector<std::string> letterKeys = {
      "Run keys (lower case only):", " a      vehicle on road LO", " s      vehicle on road NS",
      " q      end the run"};
  const std::string level3 = "nivel 3: green LO 30, NS 30 s";
  struct Case {
    const char* what;
    BoardReadout board;
    ProgramView program;
    std::vector<std::string> lines;
  } const cases[] = {
      {"at start", simulated, ProgramView{},
       join({"No port is driven yet.", "No run is going on."}, menuKeys)},
      {"in a run", simulated, programAt(0x378, true, 3, 30, 30),
       join(join({"Program drives 378h.", "A run is going on."}, functionKeys),
            join(picture, {level3}))},
      {"in a run at level 1", simulated, programAt(0x378, true, 1, 40, 20),
       join(join({"Program drives 378h.", "A run is going on."}, functionKeys),
            join(picture, {"nivel 1: green LO 40, NS 20 s"}))},
      {"in a run before the level is shown", simulated, programAt(0x378, true),
       join(join({"Program drives 378h.", "A run is going on."}, functionKeys),
            join(picture, {"nivel: the greens' lengths"}))},
      // F1 and F2 reach the board's sensors, which the program no longer reads.
      {"in a run on LPT2", simulated, programAt(0x278, true, 3, 30, 30),
       join(join({"Program drives 278h, not 378h", "A run is going on."}, letterKeys),
            join(picture, {level3}))},
      {"after a run", simulated, programAt(0x378, false),
       join({"Program drives 378h.", "No run: lamps as last set."}, menuKeys)},
      {"after a run on LPT2", simulated, programAt(0x278, false),
       join({"Program drives 278h, not 378h", "No run: lamps as last set."}, menuKeys)},
      {"a real port in a run", real, programAt(0x378, true, 3, 30, 30),
       join(join({"Program drives 378h.", "A run is going on."}, letterKeys),
            join(picture, {level3}))},
  };
  // Each case is checked twice: its wording through programLines, then its layout on the untrimmed
  // lines, whose count programLines would hide.
  for (const Case& c : cases) {
    EXPECT_EQ(programLines(c.board, c.program), c.lines) << c.what;
    std::vector<PanelLine> lines = panelLines(c.board, c.program);
    // A run fills the panel with 6 board lines, 2 of state, 4 of keys, 3 of picture and 1 of
    // level, 16 in all. A menu has only 12, so the rest must be padding.
    EXPECT_EQ(lines.size(), size_t(panelLineCount)) << c.what << ": the panel keeps its place";
    // Six board lines and two of state come first, which puts the heading of the keys at index 8.
    EXPECT_EQ(lines[panelHalfLines].text.substr(0, 4), c.program.running ? "Run " : "Menu")
        << c.what << ": the keys open the second half, so that a column holds them whole";
    for (const PanelLine& line : lines) EXPECT_LE(line.text.size(), size_t(panelWidth)) << c.what;
  }
}

// The same program view goes to both boards, with the same port and registers, so that the device
// path is the only difference that can remove the keys.
TEST(BoardPanel, FunctionKeysOnlyForTheSimulatedBoard) {
  auto names = [](const std::vector<PanelLine>& lines, const std::string& key) {
    for (const PanelLine& line : lines)
      if (line.text.find(key) != std::string::npos) return true;
    return false;
  };
  ProgramView inARun = programAt(0x378, true);
  std::vector<PanelLine> simulated = panelLines(BoardReadout{0x378, 0, 0, ""}, inARun);
  std::vector<PanelLine> real = panelLines(BoardReadout{0x378, 0, 0, "/dev/parport0"}, inARun);
  EXPECT_EQ(real[0].text, "Board at 378h: /dev/parport0");
  for (const char* key : {"F1", "F2"}) {
    EXPECT_TRUE(names(simulated, key)) << key;
    EXPECT_FALSE(names(real, key)) << key << ": a real port's sensors have no key";
  }
}

// The speed and the traffic are shown independently, and a default readout gives no lines at all.
// Once traffic is on, zero rates and empty queues are still written out. The first seed is the
// largest 64-bit unsigned value, 20 digits, so it tries the panel's width and the number's full
// range.
TEST(BoardPanel, LabLinesShowTheSpeedAndTheTrafficWithItsSeed) {
  struct Case {
    LabReadout lab;
    std::vector<std::string> lines;
  } cases[] = {
      {LabReadout{}, {}},
      {LabReadout{.speed = 10}, {"Clock 10x real time"}},
      {LabReadout{.traffic = true,
                  .vehiclesPerMinute = {10, 2.5},
                  .waiting = {3, 0},
                  .seed = 18446744073709551615u},
       {"Vehicles/min  LO 10  NS 2.5", " Waiting      LO 3  NS 0", " Seed 18446744073709551615"}},
      {LabReadout{.speed = 100, .traffic = true, .vehiclesPerMinute = {0, 60}, .seed = 7},
       {"Clock 100x real time", "Vehicles/min  LO 0  NS 60", " Waiting      LO 0  NS 0",
        " Seed 7"}},
  };
  for (const Case& c : cases) {
    std::vector<std::string> texts;
    // The width is checked line by line here, because lab lines do not pass through the checks of
    // the board panel's own lines.
    for (const PanelLine& line : labPanelLines(c.lab)) {
      EXPECT_LE(line.text.size(), size_t(panelWidth)) << line.text;
      texts.push_back(line.text);
    }
    EXPECT_EQ(texts, c.lines);
  }
}

// Beside the screen, the panel starts at column 82 and takes one row a line: 16 lines and 4 lab
// lines end on row 19, so 24 rows are enough. Below, it starts on row 26 in columns 0 and 40,
// eight lines each, and ends on row 33, so 34 rows are needed. Lab lines lengthen the left column
// only: with 3 of them 37 rows are needed, and 36 give the hint instead.
TEST(BoardPanel, PlacementBySize) {
  struct Case {
    int rows, columns, labLines;
    bool shown;
    int firstRow, firstColumn;  // of line 0
    int lastRow, lastColumn;    // of the last line
    int hintRow;
    int hintRowsHigh;  // the rows the hint asks for
  } cases[] = {
      {25, 112, 0, true, 0, 82, 15, 82, -1, 0},  // just wide enough beside
      {24, 112, 4, true, 0, 82, 19, 82, -1, 0},  // beside a 24-row window, with every lab line
      {60, 200, 0, true, 0, 82, 15, 82, -1, 0},  // beside wins when both fit
      {34, 80, 0, true, 26, 0, 33, 40, -1, 0},   // below a blank row, two columns of eight
      {35, 80, 1, true, 26, 0, 33, 40, -1, 0},   // --speed: its line under the board
      {37, 80, 3, true, 26, 0, 33, 40, -1, 0},   // --traffic
      {38, 80, 4, true, 26, 0, 33, 40, -1, 0},   // both
      {36, 80, 3, false, 0, 0, 0, 0, 25, 37},
      {33, 111, 0, false, 0, 0, 0, 0, 25, 34},  // neither: the hint on the spare row
      {25, 80, 0, false, 0, 0, 0, 0, -1, 34},   // no spare row for the hint
  };
  for (const Case& c : cases) {
    std::string size = std::to_string(c.columns) + "x" + std::to_string(c.rows);
    PanelPlacement p = placePanel(c.rows, c.columns, c.labLines);
    EXPECT_EQ(p.shown, c.shown) << size;
    if (c.shown) {
      // Must hold before front(), back() and the indexing below, which need a position for each
      // panel and lab line.
      ASSERT_EQ(p.lineAt.size(), size_t(panelLineCount + c.labLines)) << size;
      EXPECT_EQ(p.lineAt.front(), std::make_pair(c.firstRow, c.firstColumn)) << size;
      EXPECT_EQ(p.lineAt.back(), std::make_pair(c.lastRow, c.lastColumn)) << size;
      // The first and last positions do not prove that the lines between them fit, so each one is
      // held against the terminal's edges.
      for (auto [row, column] : p.lineAt) {
        EXPECT_LT(row, c.rows) << size;
        EXPECT_LE(column + panelWidth, c.columns) << size;
      }
      // The keys and the picture, after the board's half and the lab's lines, in one column.
      for (int i = panelHalfLines + c.labLines; i < panelLineCount + c.labLines; ++i)
        EXPECT_EQ(p.lineAt[i].second, p.lineAt[panelHalfLines + c.labLines].second)
            << size << ": line " << i;
    } else {
      // The hint takes row 25, the first below the screen, when the terminal has one; with 25 rows
      // there is none and the row is -1. The height it asks for grows with the lab's lines, 34 + 3
      // = 37.
      EXPECT_EQ(p.hintRow, c.hintRow) << size;
      EXPECT_EQ(p.hint, "Board panel: make the terminal 112 columns wide or " +
                            std::to_string(c.hintRowsHigh) + " rows high");
    }
  }
}

// The lab's lines go under the board's half, before the keys.
TEST(BoardPanel, TheLabsLinesUnderTheBoard) {
  std::vector<PanelLine> panel = panelLines(BoardReadout{0x378, 0, 0, ""}, ProgramView{});
  // One lab line is put in at panelHalfLines, so the keys' heading moves down by one and no panel
  // line is lost.
  std::vector<PanelLine> lines = panelWithLab(panel, {PanelLine{"Clock 10x real time"}});
  ASSERT_EQ(lines.size(), size_t(panelLineCount + 1));
  EXPECT_EQ(lines[panelHalfLines].text, "Clock 10x real time");
  EXPECT_EQ(lines[panelHalfLines + 1].text, "Menu keys:");
}

}  // namespace
