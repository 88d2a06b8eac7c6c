// bootdump on a real diskette drive: /dev/fd0 through Linux's floppy driver in the guest
// machine, with diskettes put in, changed and taken out through QEMU's monitor as a user does
// by hand. Each dump in the guest must equal, byte for byte, the host build's dump of the same
// image file.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "tests/guest/guest_setup.h"
#include "tests/support/program_launch.h"

namespace {
namespace fs = std::filesystem;

const std::string guestDump = "bootdump --drive-a /dev/fd0";
const std::string resetFailed = "Timeout Error! Can not reset diskette system.\n";
const std::string noDiskette = "bootdump: drive A: /dev/fd0: the drive holds no diskette\n";

class Diskette : public testing::Test {
 protected:
  static void SetUpTestSuite() {
    folder_ = fs::temp_directory_path() / ("guest_diskette_" + std::to_string(getpid()));
    fs::create_directories(folder_);
    guest_ = new GuestMachine;
    bootGuest(*guest_, booted_);
  }
  static void TearDownTestSuite() {
    delete guest_;
    fs::remove_all(folder_);
  }
  void SetUp() override { ASSERT_TRUE(booted_) << "no guest machine"; }

  // A diskette image of size KB made by mkfs.fat, its first two sectors then overwritten by
  // start when start is not empty.
  static fs::path image(const std::string& name, int kilobytes, const std::string& start = "") {
    fs::path path = folder_ / name;
    ProgramLaunch mkfs;
    mkfs.command = {MKFS_FAT, "-C", path.string(), std::to_string(kilobytes)};
    ProgramRun made = launchProgram(mkfs);
    EXPECT_TRUE(made.exited && made.exitStatus == 0) << "mkfs.fat " << name << ": " << made.err;
    if (!start.empty()) {
      std::fstream file(path, std::ios::in | std::ios::out | std::ios::binary);
      file.write(start.data(), static_cast<std::streamsize>(start.size()));
    }
    return path;
  }

  static ProgramRun hostDump(const fs::path& image) {
    ProgramLaunch dump;
    dump.command = {BOOTDUMP_EXECUTABLE, "--drive-a", image.string()};
    return launchProgram(dump);
  }

  // Puts image into drive A: as a user changes diskettes: no eject first.
  static void insert(const fs::path& image, bool writeProtected = false) {
    std::string reply = guest_->monitor("change floppy0 " + image.string() + " raw" +
                                        (writeProtected ? " read-only" : ""));
    EXPECT_EQ(reply, "") << "change " << image;
  }

  // The guest's dump of the diskette in the drive equals the host's dump of its image.
  static void expectSameDump(const fs::path& image, const std::string& what) {
    ProgramRun host = hostDump(image);
    ASSERT_TRUE(host.exited && host.exitStatus == 0) << what << ": the host's dump: " << host.err;
    GuestAnswer answer = guest_->run(guestDump);
    ASSERT_TRUE(answer.answered) << what << ": " << guest_->consoleTail();
    EXPECT_EQ(answer.status, 0) << what << ": " << described(answer);
    EXPECT_EQ(answer.out, host.out) << what;
    EXPECT_EQ(answer.err, "") << what;
  }

  static void expectEmptyDrive(const std::string& what) {
    GuestAnswer answer = guest_->run(guestDump);
    ASSERT_TRUE(answer.answered) << what << ": " << guest_->consoleTail();
    EXPECT_EQ(answer.status, 1) << what << ": " << described(answer);
    EXPECT_EQ(answer.out, resetFailed) << what;
    EXPECT_EQ(answer.err, noDiskette) << what;
  }

  static GuestMachine* guest_;
  static bool booted_;
  static fs::path folder_;
};

GuestMachine* Diskette::guest_ = nullptr;
bool Diskette::booted_ = false;
fs::path Diskette::folder_;

// Two sectors in which every byte value stands, each at an offset of its own.
std::string everyByteValue() {
  std::string sectors(1024, '\0');
  for (size_t i = 0; i < sectors.size(); ++i) sectors[i] = static_cast<char>((i * 7 + 3) % 256);
  return sectors;
}

TEST_F(Diskette, AnEmptyDriveIsNamedAsEmptyAndEndsAsADriveNotReady) {
  expectEmptyDrive("the drive empty since the machine started");
}

// Each diskette put in the drive reads on the first run after it goes in.
TEST_F(Diskette, GoodDiskettesReadOnTheFirstRunAsTheirImagesDo) {
  struct Case {
    const char* what;
    fs::path image;
    bool writeProtected;
  } const cases[] = {
      {"a 1.44 MB FAT diskette", image("fat1440.img", 1440), false},
      {"a 720 KB diskette in the 1.44 MB drive", image("fat720.img", 720), false},
      {"a boot sector of every byte value", image("bytes.img", 1440, everyByteValue()), false},
      {"a write-protected diskette", image("protected.img", 1440, everyByteValue().substr(5)),
       true},
  };
  for (const Case& c : cases) {
    insert(c.image, c.writeProtected);
    expectSameDump(c.image, c.what);
  }
}

TEST_F(Diskette, ADisketteChangedBetweenTwoRunsIsReadAfresh) {
  fs::path first = image("first.img", 1440, std::string(512, '\x11'));
  fs::path second = image("second.img", 1440, std::string(512, '\x22'));
  insert(first);
  expectSameDump(first, "the first diskette");
  insert(second);
  expectSameDump(second, "the diskette put in its place");
  EXPECT_EQ(guest_->monitor("eject floppy0"), "");
  expectEmptyDrive("the diskette taken out");
  insert(first);
  expectSameDump(first, "the first diskette again, after the drive was empty");
}

}  // namespace
