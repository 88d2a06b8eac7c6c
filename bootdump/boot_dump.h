// The boot-sector viewer: resets drive A:, reads its first two sectors with up to three
// attempts, and shows them as two pages of hexadecimal and character dump with a key press
// between them. programMain() (realmode.h) runs it once from the start.
#pragma once

#include <stdint.h>

// Exit statuses of the three ways the run ends.
const uint8_t exitBothPagesShown = 0;
const uint8_t exitResetFailed = 1;
const uint8_t exitReadFailed = 2;

void resetDrive();       // returns only when the reset succeeded
void readBootSectors();  // returns only when a read succeeded
void dumpPage();         // one page of rows from dumpOffset on; leaves it after the last byte
