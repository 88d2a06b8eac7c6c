// A signed figure as the summaries print differences: a sign on every figure but zero, so
// that a difference that rounds away never reads as "-0". Long lines wrapped for a terminal,
// a table's lines that fit left as they are.
#include "realmode/host/text/message_text.h"

#include <gtest/gtest.h>

namespace {
TEST(SignedFigure, ZeroAfterRoundingHasNoSign) {
  struct Case {
    double value;
    int decimals;
    const char* text;
  } cases[] = {
      {4.4, 0, "+4"},    {-85.2, 0, "-85"},  {-0.4, 0, "0"},      {0.4, 0, "0"}, {-0.0, 0, "0"},
      {-0.04, 1, "0.0"}, {-0.06, 1, "-0.1"}, {12.25, 1, "+12.2"}, {0, 1, "0.0"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(signedFigure(c.value, c.decimals), c.text) << c.value << " to " << c.decimals;
}

TEST(WrappedLongLines, OnlyLinesWiderThanTheColumnsAreWrapped) {
  struct Case {
    const char* text;
    const char* wrapped;
  } cases[] = {
      {"a  b  c\n", "a  b  c\n"},  // exactly as wide
      {"one two three four\n", "one two\nthree\nfour\n"},
      {"fits\nmuch too wide\n\nend", "fits\nmuch\ntoo\nwide\n\nend"},
      {"açaí é ótimo\n", "açaí é\nótimo\n"},  // columns, not bytes
      {"unbreakableword x\n", "unbreakableword\nx\n"},
      {"", ""},
  };
  for (const Case& c : cases) EXPECT_EQ(wrappedLongLines(c.text, 7), c.wrapped) << c.text;
}
}  // namespace
