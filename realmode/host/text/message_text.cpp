/*
 * Formats values into strings and measures, cuts and wraps UTF-8 text. Widths are counted as the
 * bytes that start a character, and the cutting and wrapping both rest on that count.
 */
#include "realmode/host/text/message_text.h"

#include <math.h>
#include <stdarg.h>
#include <stdint.h>
#include <stdio.h>

namespace {
bool startsCharacter(char byte) {
  // Continuation bytes have 10 as their top two bits: in C3 A9 only C3 starts a character.
  constexpr uint8_t continuationMask = 0xC0, continuationByte = 0x80;
  return (static_cast<uint8_t>(byte) & continuationMask) != continuationByte;
}
}  // namespace

std::string formatted(const char* format, ...) {
  va_list arguments;
  va_start(arguments, format);
  va_list again;
  // The measuring pass uses up its argument list, so the writing pass needs a copy.
  va_copy(again, arguments);
  int length = vsnprintf(nullptr, 0, format, arguments);
  va_end(arguments);
  std::string text(length > 0 ? static_cast<size_t>(length) : 0, '\0');
  if (length > 0) vsnprintf(text.data(), text.size() + 1, format, again);
  va_end(again);
  return text;
}

std::string shortestNumber(double value) { return formatted("%g", value); }

std::string signedFigure(double value, int decimals) {
  std::string magnitude = formatted("%.*f", decimals, fabs(value));
  // Tests the rounded digits, not the value, so -0.04 to one decimal gives "0.0".
  if (magnitude.find_first_not_of("0.") == std::string::npos) return magnitude;
  return (value < 0 ? "-" : "+") + magnitude;
}

size_t textColumns(const std::string& text) {
  size_t columns = 0;
  for (char byte : text) columns += startsCharacter(byte) ? 1 : 0;
  return columns;
}

std::string fittedToColumns(const std::string& text, size_t columns) {
  size_t used = 0, end = 0;
  // Stops at the first character that does not fit, after counting it: "abc" in 2 columns ends
  // with end 2 and used 3, which the next step brings back to 2.
  for (; end < text.size(); ++end)
    if (startsCharacter(text[end]) && used++ == columns) break;
  if (used > columns) used = columns;
  return text.substr(0, end) + std::string(columns - used, ' ');
}

std::vector<std::string> wrappedWords(const std::string& text, size_t columns) {
  std::vector<std::string> lines;
  std::string line;
  size_t at = 0;
  while (at < text.size()) {
    size_t end = text.find(' ', at);
    if (end == std::string::npos) end = text.size();
    std::string word = text.substr(at, end - at);
    at = end + 1;
    // Neighbouring blanks give empty words, dropped here so that runs shrink to one blank.
    if (word.empty()) continue;
    if (!line.empty() && textColumns(line) + 1 + textColumns(word) > columns) {
      lines.push_back(line);
      line.clear();
    }
    line += (line.empty() ? "" : " ") + word;
  }
  if (!line.empty()) lines.push_back(line);
  return lines;
}

std::string wrappedLongLines(const std::string& text, size_t columns) {
  std::string out;
  for (size_t at = 0; at < text.size();) {
    size_t end = text.find('\n', at);
    const bool ended = end != std::string::npos;
    if (!ended) end = text.size();
    const std::string line = text.substr(at, end - at);
    if (textColumns(line) <= columns) {
      out += line;
    } else {
      std::vector<std::string> lines = wrappedWords(line, columns);
      // A too-wide line of blanks alone has no words and comes out empty.
      for (size_t i = 0; i < lines.size(); ++i) out += (i == 0 ? "" : "\n") + lines[i];
    }
    // A last line without a line feed gets none.
    if (ended) out += '\n';
    at = end + 1;
  }
  return out;
}
