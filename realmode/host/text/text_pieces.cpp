/*
 * Cuts strings by searching onward from a moving position and copying out each piece.
 */
#include "realmode/host/text/text_pieces.h"

#include <algorithm>

std::vector<std::string> piecesOf(const std::string& text, char separator) {
  std::vector<std::string> pieces;
  for (size_t at = 0; at < text.size();) {
    // npos is the largest size_t, so min turns "no separator left" into the end of the text. Empty
    // pieces between separators are kept: "a,,b," gives "a", "" and "b".
    size_t end = std::min(text.find(separator, at), text.size());
    pieces.push_back(text.substr(at, end - at));
    at = end + 1;
  }
  return pieces;
}

std::vector<std::string> wordsOf(const std::string& text) {
  constexpr const char* blanks = " \t\r\n\v\f";
  std::vector<std::string> words;
  for (size_t at = text.find_first_not_of(blanks); at != std::string::npos;
       at = text.find_first_not_of(blanks, at)) {
    size_t end = std::min(text.find_first_of(blanks, at), text.size());
    words.push_back(text.substr(at, end - at));
    at = end;
  }
  return words;
}

std::string trimmed(const std::string& text) {
  size_t first = text.find_first_not_of(" \t\r");
  if (first == std::string::npos) return "";
  return text.substr(first, text.find_last_not_of(" \t\r") - first + 1);
}
