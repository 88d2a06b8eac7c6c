// The character a key stands for and its code for the virtual PC's key queue, shared by the
// terminal front end (keys as curses decodes them) and the stream front end (a key's bytes as
// the terminal sends them).
#pragma once

#include <stddef.h>
#include <stdint.h>

// The key queue's code of a character typed: ASCII as itself (Delete, what most terminals
// send for Backspace, as Backspace), any other character as the code page 437 code of its
// glyph; false for a character outside code page 437.
bool keyCharacterCode(uint32_t character, uint8_t& code);

// The one character that a key's bytes spell in the locale's encoding (LC_CTYPE); false for an
// escape sequence (a cursor or function key) and for bytes that are no whole character.
bool decodeKeyBytes(const char* bytes, size_t length, uint32_t& character);
