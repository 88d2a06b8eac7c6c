// Keys from the terminal as the virtual PC receives them.
#include "realmode/host/frontends/terminal_keys.h"

#include <curses.h>
#include <gtest/gtest.h>

#include "realmode/console_codes.h"

namespace {

// Feeds a table of terminal input through mapTerminalKey and checks what comes back for each row.
// A row flagged as a key code holds a curses KEY_ constant; the others hold a Unicode character or
// a control code. The kind is compared for every row, the code only for rows expected to give a
// character.
TEST(TerminalKeys, CharactersAndKeyCodes) {
  struct Case {
    // Needed beside the value because the two number ranges overlap: curses' KEY_UP is 259, which
    // as a character would be U+0103.
    bool isKeyCode;
    uint32_t value;
    TerminalKey::Kind kind;
    uint8_t code;
  } cases[] = {
      {false, '1', TerminalKey::character, '1'},
      {false, 'q', TerminalKey::character, 'q'},
      {false, 0x0D, TerminalKey::character, console::carriageReturn},
      {false, 0x1B, TerminalKey::character, console::escape},
      {false, 0x7F, TerminalKey::character, console::backspace},  // Backspace as terminals send it
      {false, 0x08, TerminalKey::character, console::backspace},
      {false, 0x00, TerminalKey::character, 0x00},
      {false, 0x1A, TerminalKey::suspend, 0},       // Ctrl-Z stops the job, as in other programs
      {false, 0x19, TerminalKey::character, 0x19},  // Ctrl-Y is a key
      {false, 0x03, TerminalKey::interrupt, 0},
      {false, 0x00E9, TerminalKey::character, 0x82},  // é
      {false, 0x00C7, TerminalKey::character, 0x80},  // Ç
      {false, 0x2588, TerminalKey::character, 0xDB},  // █
      {false, 0x00A0, TerminalKey::character, 0xFF},  // no-break space
      {false, 0x20AC, TerminalKey::ignored, 0},       // € is not in code page 437
      {false, 0x4E2D, TerminalKey::ignored, 0},
      {true, KEY_BACKSPACE, TerminalKey::character, console::backspace},
      {true, KEY_ENTER, TerminalKey::character, console::carriageReturn},
      {true, KEY_F(1), TerminalKey::vehicleLO, 0},
      {true, KEY_F(2), TerminalKey::vehicleNS, 0},
      {true, KEY_RESIZE, TerminalKey::resize, 0},
      {true, KEY_UP, TerminalKey::ignored, 0},
      {true, KEY_F(3), TerminalKey::ignored, 0},
      {true, KEY_HOME, TerminalKey::ignored, 0},
  };
  for (const Case& c : cases) {
    TerminalKey key = mapTerminalKey(c.isKeyCode, c.value);
    EXPECT_EQ(key.kind, c.kind) << std::hex << c.value << (c.isKeyCode ? " key code" : "");
    // The kind has to be tested first, since a code of 0 does not mean that no character came: the
    // 0x00 row is a character whose code is 0.
    if (c.kind == TerminalKey::character) {
      EXPECT_EQ(key.code, c.code) << std::hex << c.value;
    }
  }
}

}  // namespace
