// Diskette images for drive A: in the DOS tests, all of 1.44 MB (80 cylinders, 2 heads,
// 18 sectors), the size that DOSBox mounts as a high-density diskette.
#pragma once

#include <filesystem>
#include <string>

constexpr int floppyBytes = 1474560;

// Byte i of the image is (7 i + i / 256) mod 256: every byte value, in a different order in
// every 256-byte block, so that a wrong offset or a wrong sector shows.
std::string everyByteValueImage();

// A fresh FAT12 file system made by mkfs.fat, with a fixed volume id; written to path.
void makeFormattedImage(const std::filesystem::path& path);
