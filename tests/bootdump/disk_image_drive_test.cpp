// Drive A: on a host file or device: the BIOS statuses that host failures come back as, the
// line naming a refused path, and where the sectors of a cylinder, head and sector lie.
#include "realmode/host/devices/disk_image_drive.h"

#include <gtest/gtest.h>
#include <string.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "tests/support/scratch_folder.h"

// Checks a disk drive backed by a host path through the status of each reset or read and the lines
// it reports. The fixture makes patterned images in a scratch folder, and its drives append their
// report lines to one shared list. A test that counts reports empties that list for each case,
// then repeats calls on one drive to show that a failure is told once. Expected data is computed
// from byte positions, so a read from the wrong place shows up as a mismatch.
bool operator==(DiskResult a, DiskResult b) { return a.failed == b.failed && a.status == b.status; }
// Stands outside the unnamed namespace, like the comparison above, so that GoogleTest's templates
// find it by argument-dependent lookup. The status is widened to int because a uint8_t would be
// streamed as a character.
void PrintTo(DiskResult r, std::ostream* out) {
  *out << (r.failed ? "failed, status " : "succeeded, status ") << std::hex << int{r.status};
}

namespace {

namespace fs = std::filesystem;

class DiskImageDriveTest : public ::testing::Test {
 protected:
  // A file of size bytes where byte i is (i / 512 + i) mod 256, so each sector differs.
  std::string imageOf(size_t size) {
    std::vector<char> bytes(size);
    // The cast keeps the low eight bits, so sector n, counted from 0, starts with n mod 256: byte
    // 512 gives 1 + 512 = 513, stored as 1.
    for (size_t i = 0; i < size; ++i) bytes[i] = static_cast<char>(i / 512 + i);
    // The name depends on the size alone, so a second image of the same size in one test replaces
    // the first with identical bytes.
    std::string path = folder / ("image" + std::to_string(size));
    std::ofstream(path, std::ios::binary).write(bytes.data(), static_cast<std::streamsize>(size));
    return path;
  }

  // The callback holds this fixture's address, so a drive must not report after its test has
  // ended.
  DiskImageDrive driveOn(const std::string& path) {
    return DiskImageDrive(path, [this](const std::string& line) { reports.push_back(line); });
  }

  ScratchFolder scratch{"disk_image_drive_test"};
  // Refers into scratch, so it must stay declared after it.
  const fs::path& folder = scratch.path();
  std::vector<std::string> reports;
};

TEST_F(DiskImageDriveTest, RefusedPathIsNotReadyAndNamedOnce) {
  struct Case {
    std::string path;
    const char* reason;
  };
  const Case cases[] = {
      {(folder / "missing.img").string(), "No such file or directory"},
      {folder.string(), "Is a directory"},
      {(folder / "fifo").string(), "not a diskette image or device"},
  };
  // The FIFO has to exist before its case runs, or the reason would be a missing file.
  ASSERT_EQ(mkfifo((folder / "fifo").c_str(), 0600), 0);
  for (const Case& c : cases) {
    reports.clear();
    DiskImageDrive drive = driveOn(c.path);
    uint8_t buffer[1024];
    EXPECT_EQ(drive.reset(), (DiskResult{true, diskette::timeout})) << c.path;
    EXPECT_EQ(drive.reset(), (DiskResult{true, diskette::timeout})) << c.path;
    EXPECT_EQ(drive.read(0, 0, 1, 2, buffer), (DiskResult{true, diskette::timeout})) << c.path;
    // Two resets and a read have failed by now, yet one line is expected.
    ASSERT_EQ(reports.size(), 1u) << c.path;
    EXPECT_NE(reports[0].find(c.path), std::string::npos) << reports[0];
    EXPECT_NE(reports[0].find(c.reason), std::string::npos) << reports[0];
  }
}

TEST_F(DiskImageDriveTest, ImageTooShortForTheSectorsIsSectorNotFoundWithTheSizesOnce) {
  // The size needed runs to the end of the last sector asked for: sectors 9 to 11 need 11 * 512 =
  // 5632 bytes, more than the 4096 present.
  struct Case {
    size_t size;
    uint8_t firstSector, sectorCount;
    const char* reason;
  } const cases[] = {
      {0, 1, 2, "image is 0 bytes; a diskette's first two sectors need 1024"},
      {512, 1, 2, "image is 512 bytes; a diskette's first two sectors need 1024"},
      {1023, 1, 2, "image is 1023 bytes; a diskette's first two sectors need 1024"},
      {100, 1, 1, "image is 100 bytes; a diskette's first sector needs 512"},
      {4096, 9, 3, "image is 4096 bytes; a diskette's first 11 sectors need 5632"},
  };
  for (const Case& c : cases) {
    reports.clear();
    std::string path = imageOf(c.size);
    DiskImageDrive drive = driveOn(path);
    uint8_t buffer[3 * 512];
    // A short image still resets successfully; only the read fails.
    EXPECT_EQ(drive.reset(), (DiskResult{false, 0})) << c.size;
    for (int attempt = 0; attempt < 3; ++attempt)
      EXPECT_EQ(drive.read(0, 0, c.firstSector, c.sectorCount, buffer),
                (DiskResult{true, diskette::sectorNotFound}))
          << c.size;
    EXPECT_EQ(reports, std::vector<std::string>{"drive A: " + path + ": " + c.reason}) << c.size;
  }
}

TEST_F(DiskImageDriveTest, ReadGivesTheSectorsOfTheirPlaceOnTheDiskette) {
  struct Case {
    size_t imageBytes;
    uint8_t cylinder, head, sector;
    // Offset of the first sector read: ((cylinder * heads + head) * sectors per track + sector -
    // 1) * 512. Cylinder 1, head 0, sector 3 on 1.44 MB gives (2 * 18 + 2) * 512 = 38 * 512.
    size_t firstByte;
  };
  const Case cases[] = {
      {1024, 0, 0, 1, 0},                // exactly the two sectors
      {1440 * 1024, 0, 0, 1, 0},         // 1.44 MB: 2 heads, 18 sectors a track
      {1440 * 1024, 0, 1, 1, 18 * 512},  //
      {1440 * 1024, 1, 0, 3, 38 * 512},  //
      {720 * 1024, 0, 1, 1, 9 * 512},    // 720 KB: 2 heads, 9 sectors a track
      {3 * 1024 * 1024, 0, 0, 1, 0},     // several megabytes, not a diskette size
  };
  for (const Case& c : cases) {
    std::string path = imageOf(c.imageBytes);
    DiskImageDrive drive = driveOn(path);
    uint8_t buffer[1024];
    ASSERT_EQ(drive.read(c.cylinder, c.head, c.sector, 2, buffer), (DiskResult{false, 0}))
        << c.imageBytes;
    for (size_t i = 0; i < sizeof buffer; ++i) {
      size_t at = c.firstByte + i;
      ASSERT_EQ(buffer[i], static_cast<uint8_t>(at / 512 + at)) << c.imageBytes << " at " << i;
    }
  }
}

TEST_F(DiskImageDriveTest, ImpossibleRequestsAreRefused) {
  DiskImageDrive drive = driveOn(imageOf(1440 * 1024));
  uint8_t buffer[1024];
  // Sectors count from 1, so 0 names none.
  EXPECT_EQ(drive.read(0, 0, 0, 1, buffer), (DiskResult{true, diskette::sectorNotFound}));
  // Sector 18 ends the track; a read of two does not run on to the next head.
  EXPECT_EQ(drive.read(0, 0, 18, 2, buffer), (DiskResult{true, diskette::sectorNotFound}));
  EXPECT_EQ(drive.read(0, 2, 1, 1, buffer), (DiskResult{true, diskette::sectorNotFound}));
  // 1440 KB holds 80 cylinders of 2 * 18 sectors, numbered 0 to 79.
  EXPECT_EQ(drive.read(80, 0, 1, 1, buffer), (DiskResult{true, diskette::sectorNotFound}))
      << "past the last cylinder";
  EXPECT_EQ(drive.read(0, 0, 1, 0, buffer), (DiskResult{true, diskette::invalidFunction}));
}

TEST_F(DiskImageDriveTest, CharacterDeviceReadsLikeAMedium) {
  DiskImageDrive drive = driveOn("/dev/zero");
  uint8_t buffer[1024];
  // Filled with a nonzero value first, so the zeros checked below must come from the read.
  memset(buffer, 0xAA, sizeof buffer);
  EXPECT_EQ(drive.reset(), (DiskResult{false, 0}));
  EXPECT_EQ(drive.read(0, 0, 1, 2, buffer), (DiskResult{false, 0}));
  for (uint8_t byte : buffer) ASSERT_EQ(byte, 0);
}

TEST_F(DiskImageDriveTest, HostInputOutputErrorIsABadSector) {
  // Reading this process's memory at address 0, never mapped, fails with EIO.
  DiskImageDrive drive = driveOn("/proc/self/mem");
  if (drive.reset().failed) GTEST_SKIP() << "/proc/self/mem cannot be opened here";
  uint8_t buffer[1024];
  EXPECT_EQ(drive.read(0, 0, 1, 2, buffer), (DiskResult{true, diskette::crcError}));
}

}  // namespace
