// BOOTDUMP.COM in DOSBox against the host bootdump on the same diskette image: the same text
// on standard output (the host's in UTF-8 with line feeds, DOS's in code page 437 with carriage
// returns) and the same exit status.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "tests/bootdump/dump_reference.h"
#include "tests/dos/dosbox_session.h"
#include "tests/dos/floppy_images.h"
#include "tests/support/scratch_folder.h"

namespace {
constexpr const char* pageKey = "x";
constexpr const char* promptText =
    "\nPress any key for next 256 bytes...\n";  // as the host writes it

struct HostRun {
  int exitStatus = -1;
  std::string output;
};

HostRun runHostBootdump(const ScratchFolder& folder, const std::filesystem::path& image) {
  writeFile(folder.path() / "host-keys", pageKey);
  ProgramRun result = runFileToFile({HOST_BOOTDUMP_PATH, "--drive-a", image.string()},
                                    folder.path() / "host-keys", folder.path() / "host-out");
  return HostRun{result.exited ? result.exitStatus : -1, readWholeFile(folder.path() / "host-out")};
}

// The host's messages on standard error (the reason for a failed read) share the output file;
// they are the host's own and not the program's console.
std::string withoutHostMessages(const std::string& text) {
  const std::string messageStart = "bootdump: ";
  std::string kept;
  for (size_t at = 0; at < text.size();) {
    size_t end = text.find('\n', at);
    end = end == std::string::npos ? text.size() : end + 1;
    if (text.compare(at, messageStart.size(), messageStart) != 0) kept += text.substr(at, end - at);
    at = end;
  }
  return kept;
}

// DOSBox does not echo a key that function 01h reads from redirected input (DOS itself echoes
// it to standard output), so the key that follows the prompt is taken out of the host's text.
std::string withoutPageKeyEcho(std::string text) {
  std::string::size_type prompt = text.find(promptText);
  if (prompt != std::string::npos) {
    std::string::size_type echo = prompt + std::string(promptText).size();
    if (text.compare(echo, 1, pageKey) == 0) text.erase(echo, 1);
  }
  return text;
}

struct ImageCase {
  const char* name;
  // Writes the image for drive A: to path; returns false to leave drive A: empty for DOSBox
  // (the host then reads the empty file at path).
  std::function<bool(const std::filesystem::path&)> make;
};

const ImageCase imageCases[] = {
    {"FormattedDiskette",
     [](const std::filesystem::path& path) {
       makeFormattedImage(path);
       return true;
     }},
    {"EveryByteValue",
     [](const std::filesystem::path& path) {
       writeFile(path, everyByteValueImage());
       return true;
     }},
    {"UnreadableDrive",
     [](const std::filesystem::path& path) {
       writeFile(path, "");
       return false;
     }},
};

void PrintTo(const ImageCase& c, std::ostream* os) { *os << c.name; }

class BootdumpCom : public ::testing::TestWithParam<ImageCase> {};

TEST_P(BootdumpCom, WritesWhatTheHostProgramWritesAndEndsTheSameWay) {
  ScratchFolder folder{"dos-test"};
  std::filesystem::path image = folder.path() / "a.img";
  bool inDrive = GetParam().make(image);

  HostRun host = runHostBootdump(folder, image);
  ASSERT_NE(host.exitStatus, -1) << "the host bootdump did not end";
  DosOutcome dos = runInDosBox(DosRun{"BOOTDUMP.COM", pageKey, inDrive ? image : ""});
  ASSERT_TRUE(dos.finished) << "DOSBox did not end:\n" << dos.log;

  EXPECT_EQ(hostText(dos.output), withoutPageKeyEcho(withoutHostMessages(host.output)));
  EXPECT_EQ(dos.errorLevel, host.exitStatus);
}

INSTANTIATE_TEST_SUITE_P(Images, BootdumpCom, ::testing::ValuesIn(imageCases),
                         [](const auto& info) { return std::string(info.param.name); });
}  // namespace
