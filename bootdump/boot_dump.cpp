/*
 * Shows the start of a diskette as a hex and character dump, in one straight pass from reset to
 * exit. The steps share sectorBuffer, filled by the read, and dumpOffset, which each page moves
 * on. A failed reset or read ends the program inside its own function, so the dump runs only on
 * data that was read.
 */
#include "bootdump/boot_dump.h"

#include "bootdump/disk_status.h"
#include "bootdump/hex_output.h"
#include "realmode/realmode.h"

namespace {
const uint8_t driveA = 0;
const uint8_t bootCylinder = 0;
const uint8_t bootHead = 0;
const uint8_t bootFirstSector = 1;
const uint8_t bootSectorCount = 2;
const uint16_t sectorBufferBytes = 1024;
const uint8_t readAttempts = 3;
const uint8_t dumpRowBytes = 16;  // a page of 16 rows is 256 bytes, as the prompt says
const uint8_t dumpPageRows = 16;

const uint8_t characterBit7 = 0x80;
const uint8_t firstShownCharacter = 0x20;  // codes below it show as a blank
const uint8_t blankCharacter = ' ';
const uint8_t offsetSeparator = ':';

const char headerText[] = "Boot sector for diskette in drive A:\r\n\r\n$";
const char resetErrorText[] = "Error! Can not reset diskette system.\r\n$";
const char readErrorText[] = "Error! Can not read boot sector.\r\n$";
const char promptText[] = "\r\nPress any key for next 256 bytes...\r\n$";
const char blankText[] = " $";
const char lineEndText[] = "\r\n$";

uint8_t sectorBuffer[sectorBufferBytes];
uint16_t dumpOffset;

// Clears bit 7, then blanks control codes, which could otherwise move the cursor and break the
// row: 0xC1 shows as 'A', 0x8D becomes 0x0D and shows as a blank.
uint8_t shownCharacter(uint8_t byte) {
  uint8_t character = byte & ~characterBit7;
  return character < firstShownCharacter ? blankCharacter : character;
}
}  // namespace

void resetDrive() {
  DiskResult result = diskReset(driveA);
  if (!result.failed) return;
  describeDiskStatus(result.status);
  writeText(resetErrorText);
  terminate(exitResetFailed);
}

void readBootSectors() {
  for (uint8_t attempt = 0; attempt < readAttempts; ++attempt) {
    DiskResult result =
        diskRead(driveA, bootCylinder, bootHead, bootFirstSector, bootSectorCount, sectorBuffer);
    if (!result.failed) return;
  }
  writeText(readErrorText);
  terminate(exitReadFailed);
}

// Has no bounds check: four pages use up the 1024-byte buffer, so a further call needs dumpOffset
// set back first.
void dumpPage() {
  for (uint8_t row = 0; row < dumpPageRows; ++row) {
    // Kept because the hex loop advances dumpOffset, and the character column goes over the same
    // 16 bytes again.
    uint16_t rowStart = dumpOffset;
    writeHexWord(dumpOffset);
    writeChar(offsetSeparator);
    for (uint8_t i = 0; i < dumpRowBytes; ++i) {
      writeText(blankText);
      writeHexByte(sectorBuffer[dumpOffset]);
      ++dumpOffset;
    }
    writeText(blankText);
    writeText(blankText);
    for (uint16_t at = rowStart; at < dumpOffset; ++at) writeChar(shownCharacter(sectorBuffer[at]));
    writeText(lineEndText);
  }
}

void programMain() {
  for (uint16_t i = 0; i < sectorBufferBytes; ++i) sectorBuffer[i] = 0;
  dumpOffset = 0;

  resetDrive();
  readBootSectors();
  writeText(headerText);
  dumpOffset = 0;
  dumpPage();
  writeText(promptText);
  readKeyEcho();
  writeText(lineEndText);
  // Continues at offset 0x0100, where the first page left dumpOffset, and ends with row 01F0.
  dumpPage();
  terminate(exitBothPagesShown);
}
