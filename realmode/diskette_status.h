// The status byte that the BIOS diskette services (INT 13h) give after a failure, named once for
// the program that puts it into words and the host drive that gives it. Freestanding, for the
// DOS build too.
#pragma once

#include <stdint.h>

namespace diskette {
constexpr uint8_t invalidFunction = 0x01;  // or an invalid parameter
constexpr uint8_t addressMarkNotFound = 0x02;
constexpr uint8_t writeProtected = 0x03;
constexpr uint8_t sectorNotFound = 0x04;
constexpr uint8_t dmaOverrun = 0x08;
constexpr uint8_t dmaBoundary = 0x09;  // a transfer across a 64 KB boundary
constexpr uint8_t crcError = 0x10;     // a sector that reads with a bad CRC
constexpr uint8_t controllerFailure = 0x20;
constexpr uint8_t seekFailed = 0x40;
constexpr uint8_t timeout = 0x80;  // the drive is not ready
}  // namespace diskette
