// The console's characters as text for a host stream, as crossing off a terminal and bootdump
// write them: a line feed ends a line, a tab stays a tab, 00h is its blank, and every other
// code is its code page 437 glyph in UTF-8 (7Fh is ⌂). The codes that only move the cursor or
// sound (carriage return, backspace, bell) are left out of a text, so that its lines end in a
// line feed alone, and kept for a terminal, which acts on them as the console does.
#pragma once

#include <stdint.h>

#include <string>

enum class ConsoleTextFor { text, terminal };

void appendConsoleText(std::string& out, uint8_t character, ConsoleTextFor target);
