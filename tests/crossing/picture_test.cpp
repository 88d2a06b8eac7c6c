// The picture of the crossing: its frame from every starting row, the cells of the screen
// map, and golden screens of a run.
#include <gtest/gtest.h>

#include <string>

#include "crossing/crossing_state.h"
#include "crossing/drawing.h"
#include "realmode/host/devices/virtual_clock.h"
#include "realmode/host/machine/machine.h"
#include "realmode/host/testing/fake_frontend.h"
#include "realmode/realmode.h"
#include "tests/crossing/crossing_scenario.h"
#include "tests/crossing/crossing_texts.h"

namespace {

BOTH_BUILDS_SUITE(Picture, CrossingScenario);

// The picture drawn after a text line on row headerRow - 1 and the header on headerRow.
ScreenSnapshot drawnFrom(int headerRow) {
  VirtualClock time{{1970, 1, 1}, {0, 0, 0}, 0};  // still: no time passes
  FakeFrontend frontend;                          // drawing reads no key and never ends the program
  Machine machine(time, frontend);
  installMachine(machine);
  setCursor(ScreenPos{static_cast<uint8_t>(headerRow - 1), 0});
  writeText("Sinal iniciado...\r\n$");
  writeText("Politica de escalonamento nivel $");
  drawCrossing();
  return snapshotOf(machine.screen);
}

const uint8_t fullBlock = 0xDB;
const uint8_t halfBlock = 0xDC;
const uint8_t thinLine = 0xB3;

struct Cells {
  int row;
  int column;
  std::string bytes;
};

std::string repeated(uint8_t code, int count) {
  return std::string(count, static_cast<char>(code));
}
std::string roadNS() {
  return std::string(1, static_cast<char>(fullBlock)) + "       " +
         std::string(1, static_cast<char>(fullBlock));
}

// The screen map: what each row holds after the picture, column by column.
std::vector<Cells> screenMap() {
  std::vector<Cells> map = {
      {0, 0, "Sinal iniciado..."},
      {1, 0, texts::header},
      {7, 14, "Via Norte-Sul "},
      {9, 25, std::string(1, static_cast<char>(thinLine)) + "  "},
      {10, 25, "v  "},
      {10, 37, "          <---"},
      {11, 37, "     Via Leste-Oeste"},
      {12, 0,
       "       " + repeated(halfBlock, 21) + std::string(1, static_cast<char>(fullBlock)) +
           "   F   " + std::string(1, static_cast<char>(fullBlock)) + repeated(halfBlock, 23)},
      {13, 0, std::string(80, ' ')},
      {14, 0, std::string(32, ' ') + "TT  A" + std::string(43, ' ')},
      {15, 0, "       " + repeated(halfBlock, 22) + "       " + repeated(halfBlock, 24)},
      {2, 0, std::string(80, ' ')},
      {3, 0, std::string(80, ' ')},
      {24, 0, std::string(80, ' ')},
  };
  for (int row : {4, 5, 6, 7, 8, 9, 10, 11, 16, 17, 18, 19, 20, 21, 22, 23})
    map.push_back({row, 28, roadNS()});
  for (int row : {4, 5, 6, 8, 11, 16, 17, 18, 19, 20, 21, 22, 23}) {
    map.push_back({row, 0, std::string(28, ' ')});
  }
  for (int row = 4; row <= 23; ++row) {
    if (row == 12 || row == 14 || row == 15 || row == 13) continue;
    const int end = row == 10 ? 51 : row == 11 ? 57 : 37;
    map.push_back({row, end, std::string(80 - end, ' ')});
  }
  map.push_back({12, 60, std::string(20, ' ')});
  map.push_back({15, 60, std::string(20, ' ')});
  return map;
}

void expectScreenMap(const ScreenSnapshot& screen, const std::string& context) {
  for (const Cells& c : screenMap())
    EXPECT_EQ(screen.rowBytes(c.row).substr(c.column, c.bytes.size()), c.bytes)
        << context << ", row " << c.row << " from column " << c.column;
}

// The drawing tests call drawCrossing on a header of their own on every row, which the
// dialogue of CROSSING.COM cannot place there; the runs below show the picture on both builds.
TEST(PictureDrawing, LandsInTheSameRowsWhateverRowTheHeaderStartsOn) {
  for (int headerRow = 1; headerRow <= 24; ++headerRow) {
    ScreenSnapshot screen = drawnFrom(headerRow);
    expectScreenMap(screen, "header on row " + std::to_string(headerRow));
    EXPECT_EQ(screen.cursor.row, 24);
    EXPECT_EQ(screen.cursor.column, 0);
  }
}

TEST(PictureDrawing, GoldenAfterDrawing) { expectGoldenScreen(drawnFrom(24), "picture"); }

// The first second of the first run: the live cells over the picture.
TEST_P(Picture, FirstSecondOfARunShowsLevelLettersCountdownAndCounter) {
  const int64_t at = middleOfSecond(0, 0);
  RunResult result =
      runScenario(Scenario{.keys = {{0, "1"}}, .snapshots = {at}, .limit = seconds(2)});
  const ScreenSnapshot& screen = snapshotAt(result, at);
  expectGoldenScreen(screen, "first_second");
  EXPECT_EQ(screen.rowUtf8(1), texts::header + "3") << "the level follows the header";
  EXPECT_EQ(cellsAt(screen, lightNSPos, 1), "F");
  EXPECT_EQ(cellsAt(screen, countdownPos, 5), "30  A") << "countdown, then the LO light";
  EXPECT_EQ(fieldAt(screen, countLOPos), "0  ");
  EXPECT_EQ(fieldAt(screen, countNSPos), roadNS().substr(4, 3)) << "no NS count yet";
}

// Road NS open, two NS vehicles counted, one LO vehicle on the closed road stamped.
TEST_P(Picture, GoldenWithRoadNSOpenCountsAndStamp) {
  const std::vector<int64_t> when = {middleOfSecond(0, 33)};
  RunResult result =
      runScenario(Scenario{.keys = {{0, "1"}, {seconds(31), "ss"}, {seconds(32), "a"}},
                           .snapshots = when,
                           .limit = seconds(35),
                           .time = {9, 7, 2}});
  const ScreenSnapshot& screen = snapshotAt(result, when[0]);
  expectGoldenScreen(screen, "road_ns_open");
  EXPECT_EQ(cellsAt(screen, lightNSPos, 1), "A");
  EXPECT_EQ(cellsAt(screen, lightLOPos, 1), "F");
}

// The second second of a run whose first brings an infraction on road NS: the stamp with the
// blank of its TAB between the date and the time. The DOS tests hold DOSBox's screen against it.
TEST_P(Picture, GoldenOneSecondAfterAnInfraction) {
  const int64_t at = middleOfSecond(0, 1);
  RunResult result =
      runScenario(Scenario{.keys = {{0, "1s"}}, .snapshots = {at}, .limit = seconds(3)});
  const ScreenSnapshot& screen = snapshotAt(result, at);
  expectGoldenScreen(screen, "infraction_second");
  EXPECT_EQ(cellsAt(screen, stampPos, 18), "22/12/26  10:00:00");
  EXPECT_EQ(fieldAt(screen, countdownPos), "29 ");
}

}  // namespace
