// What the board panel says about the board, and where it goes on terminals of each size.
#include "realmode/host/frontends/board_panel.h"

#include <gtest/gtest.h>

namespace {

std::string lampWords(const PanelLine& line) { return line.text.substr(line.lampColumn + 2); }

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
    std::vector<PanelLine> lines = panelLines(BoardReadout{0x378, c.data, 0x00, ""});
    ASSERT_GE(lines.size(), 4u);
    EXPECT_EQ(lines[1].lamp, c.ns) << int(c.data);
    EXPECT_EQ(lines[2].lamp, c.lo) << int(c.data);
    EXPECT_EQ(lines[3].lamp, c.infraction) << int(c.data);
    EXPECT_EQ(lampWords(lines[1]), c.ns == Lamp::open ? "open" : "closed");
    EXPECT_EQ(lampWords(lines[3]), c.infraction == Lamp::infractionOn ? "on" : "off");
  }
}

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
    std::vector<PanelLine> lines = panelLines(BoardReadout{0x278, 0x06, c.status, ""});
    EXPECT_EQ(lines[0].text, "Board at 278h (simulated)");
    EXPECT_EQ(lines[4].text.substr(0, 14), " Data 06h  Sta");
    char status[8];
    snprintf(status, sizeof status, "%02Xh", c.status);
    EXPECT_NE(lines[4].text.find(status), std::string::npos) << lines[4].text;
    EXPECT_EQ(lines[5].text, c.sensors);
  }
}

TEST(BoardPanel, FunctionKeysOnlyForTheSimulatedBoard) {
  std::vector<PanelLine> simulated = panelLines(BoardReadout{0x378, 0, 0, ""});
  std::vector<PanelLine> real = panelLines(BoardReadout{0x378, 0, 0, "/dev/parport0"});
  EXPECT_EQ(simulated.back().text, "F2  vehicle on road NS");
  EXPECT_EQ(real.size() + 2, simulated.size());
  EXPECT_EQ(real[0].text, "Board at 378h: /dev/parport0");
  for (const PanelLine& line : simulated) EXPECT_LE(line.text.size(), size_t(panelWidth));
}

TEST(BoardPanel, PlacementBySize) {
  const int lineCount = 8;
  struct Case {
    int rows, columns;
    bool shown;
    int firstRow, firstColumn;  // of line 0
    int lastRow, lastColumn;    // of the last line
    int hintRow;
  } cases[] = {
      {25, 112, true, 0, 82, 7, 82, -1},  // just wide enough beside
      {60, 200, true, 0, 82, 7, 82, -1},  // beside wins when both fit
      {30, 80, true, 26, 0, 29, 40, -1},  // below a blank row, in two columns of four lines
      {29, 111, false, 0, 0, 0, 0, 25},   // neither: the hint on the spare row
      {25, 80, false, 0, 0, 0, 0, -1},    // no spare row for the hint
  };
  for (const Case& c : cases) {
    PanelPlacement p = placePanel(c.rows, c.columns, lineCount);
    EXPECT_EQ(p.shown, c.shown) << c.columns << "x" << c.rows;
    if (c.shown) {
      ASSERT_EQ(p.lineAt.size(), size_t(lineCount));
      EXPECT_EQ(p.lineAt.front(), std::make_pair(c.firstRow, c.firstColumn));
      EXPECT_EQ(p.lineAt.back(), std::make_pair(c.lastRow, c.lastColumn));
      for (auto [row, column] : p.lineAt) {
        EXPECT_LT(row, c.rows);
        EXPECT_LE(column + panelWidth, c.columns);
      }
    } else {
      EXPECT_EQ(p.hintRow, c.hintRow) << c.columns << "x" << c.rows;
      EXPECT_EQ(p.hint, "Board panel: make the terminal 112 columns wide or 30 rows high");
    }
  }
}

}  // namespace
