// A diskette drive as the BIOS services see it.
#pragma once

#include <stdint.h>

#include "realmode/diskette_status.h"
#include "realmode/realmode.h"

constexpr int sectorBytes = 512;

class DiskDrive {
 public:
  virtual ~DiskDrive() = default;
  virtual DiskResult reset() = 0;
  // Reads sectorCount sectors of sectorBytes into buffer.
  virtual DiskResult read(uint8_t cylinder, uint8_t head, uint8_t firstSector, uint8_t sectorCount,
                          uint8_t* buffer) = 0;
};
