// The BIOS diskette status in words.
#pragma once

#include <stdint.h>

// Writes the text of the status, or the catch-all text for a status that has none. Every
// text ends with one blank and no line break, so an error sentence can follow on its line.
void describeDiskStatus(uint8_t status);
