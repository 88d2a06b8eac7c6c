// The control codes that the console and the keyboard give a meaning to, named once for the
// programs, the screen, the front ends and the key mapping. Freestanding, for the DOS build too.
#pragma once

#include <stdint.h>

namespace console {
constexpr uint8_t nul = 0x00;  // shows as a blank
constexpr uint8_t ctrlC = 0x03;
constexpr uint8_t bell = 0x07;
constexpr uint8_t backspace = 0x08;
constexpr uint8_t tab = 0x09;
constexpr uint8_t lineFeed = 0x0A;
constexpr uint8_t carriageReturn = 0x0D;  // also what Enter gives
constexpr uint8_t ctrlZ = 0x1A;           // on a terminal, the key that stops a job
constexpr uint8_t escape = 0x1B;
}  // namespace console
