/*
 * Turns one key press into a code page 437 byte in two stateless steps: decodeKeyBytes makes the
 * bytes one wide character, and keyCharacterCode searches the code page's table backwards for it.
 */
#include "realmode/host/frontends/key_characters.h"

#include <wchar.h>

#include "realmode/console_codes.h"
#include "realmode/host/text/cp437.h"

namespace {
constexpr uint32_t asciiDelete = 0x7F;  // what most terminals send for Backspace
constexpr uint32_t firstNonAscii = 0x80;
}  // namespace

bool keyCharacterCode(uint32_t character, uint8_t& code) {
  if (character == asciiDelete) {
    code = console::backspace;
    return true;
  }
  if (character < firstNonAscii) {
    code = static_cast<uint8_t>(character);
    return true;
  }
  // ASCII was answered above, so the search starts at 80h; U+00E9 (é) is found at index 82h, which
  // becomes the code.
  for (int c = firstNonAscii; c < 256; ++c)
    if (cp437ToUnicode[c] == character) {
      code = static_cast<uint8_t>(c);
      return true;
    }
  return false;
}

bool decodeKeyBytes(const char* bytes, size_t length, uint32_t& character) {
  if (length == 0) return false;
  if (static_cast<uint8_t>(bytes[0]) == console::escape && length > 1) return false;
  mbstate_t state{};
  wchar_t decoded;
  // Failures come back as (size_t)-1 or -2, which the comparison with length below also refuses.
  size_t used = mbrtowc(&decoded, bytes, length, &state);
  if (used == 0) used = 1;           // the character 00h
  if (used != length) return false;  // an invalid or incomplete sequence, or more than one key
  character = static_cast<uint32_t>(decoded);
  return true;
}
