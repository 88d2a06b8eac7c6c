// Names from outside shown in messages: printable UTF-8 as it is, everything that could move
// the cursor, end the line or start a terminal sequence escaped.
#include "realmode/host/text/printable_text.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(PrintableText, EscapesWhatIsNotPrintableAndKeepsTheRest) {
  struct Case {
    const char* what;
    std::string text;
    std::string shown;
  };
  const Case cases[] = {
      {"a plain path", "/dev/parport0", "/dev/parport0"},
      {"printable UTF-8", "caf\xC3\xA9 \xE2\x96\x88 \xF0\x9F\x9A\xA6",
       "caf\xC3\xA9 \xE2\x96\x88 \xF0\x9F\x9A\xA6"},
      {"a sequence that sets the title", "\x1B]0;owned\x07", "\\e]0;owned\\x07"},
      {"line ends and tabs", "a\nb\rc\td", "a\\nb\\rc\\td"},
      {"a backslash, so that an escape cannot be faked", "a\\nb", "a\\\\nb"},
      {"DEL and NUL", std::string("\x7F\0z", 3), "\\x7F\\x00z"},
      {"a C1 control as UTF-8",
       "\xC2\x9B"
       "2J",
       "\\xC2\\x9B2J"},
      {"a C1 control as a lone byte",
       "\x9B"
       "2J",
       "\\x9B2J"},
      {"an overlong form", "\xC0\xAF", "\\xC0\\xAF"},
      {"a surrogate", "\xED\xA0\x80", "\\xED\\xA0\\x80"},
      {"a character cut short at the end", "x\xE2\x96", "x\\xE2\\x96"},
      {"beyond U+10FFFF", "\xF4\x90\x80\x80", "\\xF4\\x90\\x80\\x80"},
  };
  for (const Case& c : cases) EXPECT_EQ(printableText(c.text), c.shown) << c.what;
}

}  // namespace
