// A text's lines, fields and words as getline and >> give them, and a piece trimmed.
#include "realmode/host/text/text_pieces.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

namespace {

std::vector<std::string> byGetline(const std::string& text, char separator) {
  std::istringstream in(text);
  std::vector<std::string> pieces;
  for (std::string piece; std::getline(in, piece, separator);) pieces.push_back(piece);
  return pieces;
}

std::vector<std::string> byWords(const std::string& text) {
  std::istringstream in(text);
  std::vector<std::string> words;
  for (std::string word; in >> word;) words.push_back(word);
  return words;
}

// The iostreams' cuts are the reference: the helpers replace them.
TEST(TextPieces, CutAsGetlineAndWordReadsCut) {
  const std::string texts[] = {
      "",           "a",        "a\n",
      "a\nb",       "a\n\nb\n", "\n",
      "a,,b,",      ",a",       "  two  words\t",
      "x\r\ny\r\n", " \t\n ",   "LO.route = in out",
  };
  for (const std::string& text : texts) {
    EXPECT_EQ(piecesOf(text, '\n'), byGetline(text, '\n')) << text;
    EXPECT_EQ(piecesOf(text, ','), byGetline(text, ',')) << text;
    EXPECT_EQ(wordsOf(text), byWords(text)) << text;
  }
}

TEST(TextPieces, TrimmedDropsBlanksAtTheEndsOnly) {
  EXPECT_EQ(trimmed(" \t a b\r"), "a b");
  EXPECT_EQ(trimmed(" \t\r"), "");
  EXPECT_EQ(trimmed("x"), "x");
}

}  // namespace
