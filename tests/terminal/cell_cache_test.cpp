// The renderer's memory of what the terminal shows: only changed cells are sent again.
#include "realmode/host/frontends/cell_cache.h"

#include <gtest/gtest.h>

#include <tuple>
#include <vector>

namespace {

using Sent = std::vector<std::tuple<int, int, uint8_t>>;

// Runs one refresh and returns the cells it sent, in the order of the callbacks, so a test can
// compare position, character and order at once.
Sent update(CellCache& cache, const TextScreen& screen) {
  Sent sent;
  cache.update(screen,
               [&](int row, int column, uint8_t code) { sent.emplace_back(row, column, code); });
  return sent;
}

TEST(CellCache, FirstRefreshSendsEveryCellThenNothingUntilAChange) {
  TextScreen screen;
  CellCache cache;
  EXPECT_EQ(update(cache, screen).size(), size_t(TextScreen::rows * TextScreen::columns));
  EXPECT_TRUE(update(cache, screen).empty());
}

TEST(CellCache, SendsOnlyTheCellsThatChanged) {
  TextScreen screen;
  CellCache cache;
  // Uses up the first refresh, which would send all 2000 cells and hide the three that matter.
  update(cache, screen);
  screen.setCursor({14, 32});
  screen.write('2');
  screen.write('9');
  screen.setCursor({24, 79});
  // Filling the last cell scrolls the screen: the digits from row 14 end on row 13 and 0xDB on row
  // 23. Rows that are blank before and after are not sent, and the cursor move that follows sends
  // nothing.
  screen.write(0xDB);  // scrolls: every row moves up
  screen.setCursor({3, 3});
  Sent sent = update(cache, screen);
  EXPECT_EQ(sent, (Sent{{13, 32, '2'}, {13, 33, '9'}, {23, 79, 0xDB}}));
}

TEST(CellCache, RewritingTheSameCharacterCostsNothing) {
  TextScreen screen;
  CellCache cache;
  screen.setCursor({14, 36});
  screen.write('A');
  update(cache, screen);
  screen.setCursor({14, 36});
  screen.write('A');
  EXPECT_TRUE(update(cache, screen).empty());
}

TEST(CellCache, InvalidateSendsEverythingAgain) {
  TextScreen screen;
  CellCache cache;
  update(cache, screen);
  cache.invalidate();
  EXPECT_EQ(update(cache, screen).size(), size_t(TextScreen::rows * TextScreen::columns));
}

}  // namespace
