// Drive A: backed by a diskette image file or a block device on the host, opened read-only:
// nothing ever writes to the medium. Host failures come back as the BIOS diskette statuses
// that tell the truth about them.
#pragma once

#include <stdint.h>

#include <functional>
#include <string>

#include "realmode/host/devices/disk_drive.h"

class DiskImageDrive : public DiskDrive {
 public:
  // report receives one line, naming the path and the reason, when the host refuses the path
  // or the medium ends before the sectors read; it is called at most once.
  DiskImageDrive(std::string path, std::function<void(const std::string&)> report);
  ~DiskImageDrive() override;
  DiskImageDrive(const DiskImageDrive&) = delete;
  DiskImageDrive& operator=(const DiskImageDrive&) = delete;

  // Opens the medium if it is not open yet: 80h (drive not ready) when there is none.
  DiskResult reset() override;
  DiskResult read(uint8_t cylinder, uint8_t head, uint8_t firstSector, uint8_t sectorCount,
                  uint8_t* buffer) override;

 private:
  struct Geometry {
    int64_t bytes;
    int heads;
    int sectorsPerTrack;
  };
  static Geometry geometryFor(int64_t mediumBytes);
  bool open();
  void reportOnce(const std::string& reason);
  DiskResult tooShort(int64_t sectorsFromStart);

  std::string path_;
  std::function<void(const std::string&)> report_;
  bool reported_ = false;
  int fd_ = -1;
  bool imageFile_ = false;  // a regular file, not a device
  Geometry geometry_{};
};
