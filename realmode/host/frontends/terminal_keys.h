// What a key read from the terminal means to the virtual PC: a character code for the key
// queue, one of the board panel's function keys, Ctrl-C, Ctrl-Z, or nothing. Keys arrive as Unicode
// characters (UTF-8 terminals) or as curses key codes for keys that send no character.
#pragma once

#include <stdint.h>

struct TerminalKey {
  enum Kind {
    ignored,    // a key without a code (cursor keys, F3 and up, ...): not delivered
    character,  // deliver code
    interrupt,  // Ctrl-C: the program ends at once
    suspend,    // Ctrl-Z: the program stops as a job until the shell continues it
    vehicleLO,  // the panel's key for a vehicle on road LO's sensor
    vehicleNS,  // the panel's key for a vehicle on road NS's sensor
    resize,     // the terminal's size changed
  } kind;
  uint8_t code;  // for character
};

// Terminal input as curses gives it: a character (isKeyCode false) or a curses key code.
TerminalKey mapTerminalKey(bool isKeyCode, uint32_t value);
