#include "realmode/host/frontends/terminal_keys.h"

#include <curses.h>

#include "realmode/console_codes.h"
#include "realmode/host/text/cp437.h"

namespace {
constexpr uint32_t asciiDelete = 0x7F;  // what most terminals send for Backspace
constexpr uint32_t firstNonAscii = 0x80;

struct KeyCodeMeaning {
  int keyCode;
  TerminalKey meaning;
};

const KeyCodeMeaning keyCodeTable[] = {
    {KEY_BACKSPACE, {TerminalKey::character, console::backspace}},
    {KEY_ENTER, {TerminalKey::character, console::carriageReturn}},
    {KEY_F(1), {TerminalKey::vehicleLO, 0}},
    {KEY_F(2), {TerminalKey::vehicleNS, 0}},
    {KEY_RESIZE, {TerminalKey::resize, 0}},
};

// The code page 437 code whose glyph is this character; false for characters outside it.
bool cp437CodeOf(uint32_t character, uint8_t& code) {
  for (int c = firstNonAscii; c < 256; ++c)
    if (cp437ToUnicode[c] == character) {
      code = static_cast<uint8_t>(c);
      return true;
    }
  return false;
}
}  // namespace

TerminalKey mapTerminalKey(bool isKeyCode, uint32_t value) {
  if (isKeyCode) {
    for (const KeyCodeMeaning& entry : keyCodeTable)
      if (static_cast<uint32_t>(entry.keyCode) == value) return entry.meaning;
    return {TerminalKey::ignored, 0};
  }
  if (value == console::ctrlC) return {TerminalKey::interrupt, 0};
  if (value == asciiDelete) return {TerminalKey::character, console::backspace};
  if (value < firstNonAscii) return {TerminalKey::character, static_cast<uint8_t>(value)};
  uint8_t code;
  if (cp437CodeOf(value, code)) return {TerminalKey::character, code};
  return {TerminalKey::ignored, 0};
}
