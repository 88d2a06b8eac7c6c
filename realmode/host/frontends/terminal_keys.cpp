/*
 * Turns one key read by curses into a TerminalKey. Key codes go through a table, characters are
 * tested for Ctrl-C and Ctrl-Z before the conversion to a code, and whatever neither path knows
 * comes back as ignored.
 */
#include "realmode/host/frontends/terminal_keys.h"

#include <curses.h>

#include "realmode/console_codes.h"
#include "realmode/host/frontends/key_characters.h"

namespace {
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
}  // namespace

TerminalKey mapTerminalKey(bool isKeyCode, uint32_t value) {
  // The flag must be tested first, since the numbers overlap: 263 is KEY_BACKSPACE as a key code
  // but U+0107 as a character.
  if (isKeyCode) {
    for (const KeyCodeMeaning& entry : keyCodeTable)
      if (static_cast<uint32_t>(entry.keyCode) == value) return entry.meaning;
    return {TerminalKey::ignored, 0};
  }
  if (value == console::ctrlC) return {TerminalKey::interrupt, 0};
  if (value == console::ctrlZ) return {TerminalKey::suspend, 0};
  uint8_t code;
  if (keyCharacterCode(value, code)) return {TerminalKey::character, code};
  return {TerminalKey::ignored, 0};
}
