/*
 * Makes diskette images in two ways: a computed byte pattern returned in memory, and a file system
 * that mkfs.fat writes to disk, where a failed run throws with the tool's log in the message.
 */
#include "tests/dos/floppy_images.h"

#include <stdexcept>

#include "tests/support/scratch_folder.h"

std::string everyByteValueImage() {
  std::string image(floppyBytes, '\0');
  for (int i = 0; i < floppyBytes; ++i) image[i] = static_cast<char>((i * 7 + i / 256) % 256);
  return image;
}

void makeFormattedImage(const std::filesystem::path& path) {
  constexpr const char* volumeId = "2A2A2A2A";
  // 1440 * 1024 = 1474560, the same size as floppyBytes.
  constexpr const char* kilobytes = "1440";
  std::filesystem::path log = path.string() + ".log";
  ProgramRun made = runFileToFile({MKFS_FAT_PATH, "-C", "-i", volumeId, path.string(), kilobytes},
                                  "/dev/null", log);
  if (!made.exited || made.exitStatus != 0)
    throw std::runtime_error("mkfs.fat failed: " + readWholeFile(log));
}
