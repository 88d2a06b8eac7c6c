#include "realmode/host/text/printable_text.h"

#include <stdint.h>
#include <stdio.h>

namespace {
struct NamedEscape {
  char byte;
  const char* shown;
};

const NamedEscape namedEscapes[] = {
    {'\x1B', "\\e"}, {'\n', "\\n"}, {'\r', "\\r"}, {'\t', "\\t"}, {'\\', "\\\\"},
};

bool isContinuation(uint8_t byte) { return (byte & 0xC0) == 0x80; }

// The length of the printable UTF-8 character at the start of text, or 0 when it starts with
// a byte that must be escaped: a C0 or C1 control, DEL, or a byte of no valid character
// (overlong forms and surrogates included).
size_t printableLength(std::string_view text) {
  uint8_t lead = static_cast<uint8_t>(text[0]);
  if (lead >= 0x20 && lead < 0x7F) return lead == '\\' ? 0 : 1;
  size_t length = lead >= 0xC2 && lead <= 0xDF   ? 2
                  : lead >= 0xE0 && lead <= 0xEF ? 3
                  : lead >= 0xF0 && lead <= 0xF4 ? 4
                                                 : 0;
  if (length == 0 || text.size() < length) return 0;
  uint32_t codePoint = lead & (0x7F >> length);
  for (size_t i = 1; i < length; ++i) {
    uint8_t byte = static_cast<uint8_t>(text[i]);
    if (!isContinuation(byte)) return 0;
    codePoint = codePoint << 6 | (byte & 0x3F);
  }
  static constexpr uint32_t smallestOfLength[] = {0, 0, 0x80, 0x800, 0x10000};
  bool valid = codePoint >= smallestOfLength[length] && codePoint <= 0x10FFFF &&
               (codePoint < 0xD800 || codePoint > 0xDFFF);
  bool control = codePoint < 0xA0;  // the C1 controls, 80h to 9Fh
  return valid && !control ? length : 0;
}

std::string escaped(char byte) {
  for (const NamedEscape& named : namedEscapes)
    if (named.byte == byte) return named.shown;
  char text[8];
  snprintf(text, sizeof text, "\\x%02X", static_cast<uint8_t>(byte));
  return text;
}
}  // namespace

std::string printableText(std::string_view text) {
  std::string shown;
  while (!text.empty()) {
    size_t length = printableLength(text);
    if (length == 0) {
      shown += escaped(text[0]);
      length = 1;
    } else {
      shown += text.substr(0, length);
    }
    text.remove_prefix(length);
  }
  return shown;
}
