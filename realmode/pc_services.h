// The DOS and BIOS services that the operations of realmode/dos are made of: function numbers
// (placed in AH) and the values that go with them, named once for the DOS machine and for the
// machine that answers a .COM file's calls in the tests.
#pragma once

#include <stdint.h>

// DOS (INT 21h) functions.
enum DosFunction : uint8_t {
  dosReadKeyEcho = 0x01,
  dosWriteChar = 0x02,
  dosDirectConsole = 0x06,
  dosReadKeyNoEcho = 0x07,
  dosWriteText = 0x09,
  dosFlushKeys = 0x0C,
  dosGetDate = 0x2A,
  dosSetDate = 0x2B,
  dosGetTime = 0x2C,
  dosSetTime = 0x2D,
  dosWriteHandle = 0x40,  // the start-up code's message on an older processor
  dosIoctl = 0x44,
  dosTerminate = 0x4C,
};
const uint8_t directConsoleInput = 0xFF;   // DL for function 06h: read, do not write
const uint8_t flushOnly = 0x00;            // AL for function 0Ch: no read after the flush
const uint8_t clockRefused = 0xFF;         // AL after 2Bh/2Dh when the value is invalid
const uint8_t ioctlGetDeviceInfo = 0x00;   // AL for function 44h
const uint8_t ioctlGetInputStatus = 0x06;  // AL for function 44h: AL after, 00h at a file's end
const uint8_t inputAtEnd = 0x00;
const uint16_t standardInput = 0;          // the handles of standard input...
const uint16_t standardError = 2;          // ...and standard error
const uint16_t deviceInfoIsDevice = 0x80;  // DX bit after 44h/00h: a device, not a file

// BIOS functions of INT 10h, 16h, 1Ah and 13h, and the video page used.
const uint8_t videoSetCursor = 0x02;
const uint8_t videoReadCursor = 0x03;
const uint8_t videoPage0 = 0x00;
const uint8_t keyboardPeek = 0x01;
const uint8_t timerReadTicks = 0x00;
const uint8_t diskResetFunction = 0x00;
const uint8_t diskReadFunction = 0x02;
