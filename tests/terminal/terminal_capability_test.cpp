// Which terminals get the 80x25 screen: only those that can place their cursor.
#include "realmode/host/frontends/terminal_capability.h"

#include <gtest/gtest.h>
#include <stdio.h>

namespace {

TEST(TerminalCapability, OnlyTerminalsThatPlaceTheCursorShowTheScreen) {
  struct Case {
    const char* termName;
    bool canPlace;
  } const cases[] = {
      {"xterm-256color", true},
      {"linux", true},
      {"dumb", false},
      {"no-such-terminal-type", false},
  };
  for (const Case& c : cases)
    EXPECT_EQ(terminalCanPlaceCursor(c.termName, fileno(stdout)), c.canPlace) << c.termName;
}

}  // namespace
