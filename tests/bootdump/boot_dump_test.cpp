// bootdump's run on the scripted machine with a fake drive A:, as the host program and as
// BOOTDUMP.COM on the 16-bit machine: the reset statuses in words, the three read attempts,
// the two pages and their columns, the exit statuses.
#include "bootdump/boot_dump.h"

#include <gtest/gtest.h>
#include <string.h>

#include <string>
#include <utility>
#include <vector>

#include "realmode/host/testing/scripted_machine.h"
#include "tests/bootdump/dump_reference.h"
#include "tests/support/program_builds.h"

namespace {

struct ReadCall {
  uint8_t cylinder, head, firstSector, sectorCount;
};

// A drive whose reset gives resetResult and whose reads fail failingReads times, each with
// a status, before they succeed with the medium's bytes.
class FakeDrive : public DiskDrive {
 public:
  explicit FakeDrive(std::vector<uint8_t> medium) : medium_(std::move(medium)) {}

  DiskResult reset() override {
    ++resets;
    return resetResult;
  }
  DiskResult read(uint8_t cylinder, uint8_t head, uint8_t firstSector, uint8_t sectorCount,
                  uint8_t* buffer) override {
    reads.push_back({cylinder, head, firstSector, sectorCount});
    // The call is recorded first, so the count includes it: with failingReads at 2, calls one and
    // two fail and the third succeeds.
    if (static_cast<int>(reads.size()) <= failingReads) return DiskResult{true, 0x10};
    // Copies the whole medium whatever sectorCount says, so a test's medium must fit the program's
    // buffer: 1,024 bytes for the two sectors asked for.
    memcpy(buffer, medium_.data(), medium_.size());
    return DiskResult{false, 0};
  }

  DiskResult resetResult{false, 0};
  int failingReads = 0;
  int resets = 0;
  std::vector<ReadCall> reads;

 private:
  std::vector<uint8_t> medium_;
};

std::vector<uint8_t> everyByteTwice() {
  std::vector<uint8_t> bytes(1024);
  // The second sector holds the complement of the first: byte 0 is 00h, byte 512 is FFh, byte 513
  // is FEh. Output taken from the wrong sector therefore shows up.
  for (size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<uint8_t>(i < 512 ? i : ~i);
  return bytes;
}

class BootDump : public ::testing::TestWithParam<ProgramBuild> {
 protected:
  // The drive as the test gave it serves the run whose result comes back; the host's run that
  // a run of BOOTDUMP.COM is checked against gets a copy of it as it was before.
  RunResult runWith(FakeDrive& drive, const std::string& keys = "k") {
    // Copied before the run, while the call counts and recorded reads are still as the test left
    // them.
    FakeDrive before = drive;
    FakeDrive* next = &drive;
    auto setUp = [&](ScriptedMachine& pc) {
      // The first machine set up gets the caller's drive and later ones the copy, so a second run
      // neither adds to the caller's counts nor finds its failing reads used up. This relies on
      // the run whose result is returned being set up first.
      pc.machine().driveA = std::exchange(next, &before);
      pc.typeAt(milliseconds(1), keys);
    };
    return runBuild(GetParam(), "BOOTDUMP.COM", setUp, seconds(10));
  }
};

// TEST_P takes its fixture class from the suite name, so these names must exist before the tests
// that use them.
BOTH_BUILDS_SUITE(BootDumpReset, BootDump);
BOTH_BUILDS_SUITE(BootDumpRead, BootDump);
BOTH_BUILDS_SUITE(BootDumpPages, BootDump);
BOTH_BUILDS_SUITE(BootDumpRun, BootDump);

TEST_P(BootDumpReset, FailureNamesTheStatusThenTheSentenceAndReadsNothing) {
  struct Case {
    uint8_t status;
    const char* text;
  };
  // The last five rows are statuses with no text of their own, which share one fallback. They
  // include 00h, a reset that fails without giving a reason.
  const Case cases[] = {
      {0x01, "Funcao invalida "},
      {0x02, "Address mark nao encontrado "},
      {0x03, "Tentativa de escrita em disco protegido "},
      {0x04, "Setor nao encontrado "},
      {0x08, "Falha no controlador de DMA "},
      {0x09, "Buffer estourou fronteira "},
      {0x10, "Setor com erro "},
      {0x20, "Falha no controlador de disco "},
      {0x40, "Trilha nao encontrada "},
      {0x80, "Timeout "},
      {0x00, "Fudeu! "},
      {0x06, "Fudeu! "},
      {0x0C, "Fudeu! "},
      {0x11, "Fudeu! "},
      {0xFF, "Fudeu! "},
  };
  for (const Case& c : cases) {
    // A new drive for each row, because reads accumulates and must be empty at the end.
    FakeDrive drive(everyByteTwice());
    drive.resetResult = DiskResult{true, c.status};
    RunResult result = runWith(drive);
    // The int conversion makes the status print as a number; a uint8_t would be streamed as a
    // character.
    SCOPED_TRACE(testing::Message() << "status " << std::hex << int{c.status});
    EXPECT_EQ(result.ending, Ending::terminated);
    EXPECT_EQ(result.exitCode, exitResetFailed);
    EXPECT_EQ(result.console, std::string(c.text) + resetErrorSentence);
    EXPECT_TRUE(drive.reads.empty());
  }
}

TEST_P(BootDumpRead, FailedAttemptsBeforeASuccessLeaveNoTrace) {
  const std::vector<uint8_t> medium = everyByteTwice();
  // Two is the most failures that still leave one of the three attempts to succeed.
  for (int failures : {0, 1, 2}) {
    FakeDrive drive(medium);
    drive.failingReads = failures;
    RunResult result = runWith(drive);
    SCOPED_TRACE(testing::Message() << failures << " failed reads");
    EXPECT_EQ(result.ending, Ending::terminated);
    EXPECT_EQ(result.exitCode, exitBothPagesShown);
    EXPECT_EQ(result.console, referenceDump(medium, 'k'));
    EXPECT_EQ(drive.reads.size(), static_cast<size_t>(failures + 1));
    EXPECT_EQ(drive.resets, 1) << "no reset between attempts";
  }
}

TEST_P(BootDumpRead, ThreeFailedAttemptsGiveTheSentenceAlone) {
  FakeDrive drive(everyByteTwice());
  drive.failingReads = 3;
  RunResult result = runWith(drive);
  EXPECT_EQ(result.ending, Ending::terminated);
  EXPECT_EQ(result.exitCode, exitReadFailed);
  // Compares the whole console, so a header or part of a page printed before the sentence would
  // fail here.
  EXPECT_EQ(result.console, readErrorSentence);
  EXPECT_EQ(drive.reads.size(), 3u);
}

TEST_P(BootDumpRead, AsksForTwoSectorsFromTheStartOfTrackZero) {
  FakeDrive drive(everyByteTwice());
  // Every attempt fails, so the loop below checks the arguments of the retries as well as those of
  // the first read.
  drive.failingReads = 3;
  runWith(drive);
  for (const ReadCall& call : drive.reads) {
    EXPECT_EQ(call.cylinder, 0);
    EXPECT_EQ(call.head, 0);
    // BIOS sector numbers start at 1, unlike cylinders and heads, which start at 0.
    EXPECT_EQ(call.firstSector, 1);
    EXPECT_EQ(call.sectorCount, 2);
  }
}

TEST_P(BootDumpPages, WaitForOneKeyBetweenThePages) {
  FakeDrive drive(everyByteTwice());
  RunResult result = runWith(drive, "");
  EXPECT_EQ(result.ending, Ending::awaitingKey);
  // The key given here has no effect: its echo comes after the prompt, where the expected text is
  // cut off.
  const std::string full = referenceDump(everyByteTwice(), 'k');
  const std::string prompt = "Press any key for next 256 bytes...\r\n";
  EXPECT_EQ(result.console, full.substr(0, full.find(prompt) + prompt.size()));
}

TEST_P(BootDumpPages, SecondPageGoesOnFromTheFirstPagesEnd) {
  FakeDrive drive(everyByteTwice());
  RunResult result = runWith(drive, "x");
  const std::string& out = result.console;
  // The 4 steps over the two line ends that close the header, so the first row must follow with
  // nothing between.
  EXPECT_EQ(out.find("0000:"), out.find("\r\n\r\n") + 4) << "page 1 starts under the header";
  EXPECT_NE(out.find("\r\nx\r\n0100:"), std::string::npos) << "page 2 starts under the echo";
  // 0200h is 512, the first offset of the second sector, which is read but not shown.
  EXPECT_EQ(out.find("0200:"), std::string::npos) << "the pages show the boot sector only";
}

TEST_P(BootDumpPages, CharacterColumnClearsBit7AndBlanksControlCodes) {
  std::vector<uint8_t> medium(1024, 0x20);
  // Pairs of bytes that differ only in bit 7 must look alike: C1h becomes 41h, "A", and 8Dh
  // becomes 0Dh, a blank. 24h and A4h both give "$", the character that ends the text of
  // writeText, so a row printed through that call would be cut short there.
  const uint8_t row[16] = {0x41, 0xC1, 0x0D, 0x8D, 0x9F, 0xA0, 0x7F, 0xFF,
                           0x00, 0x80, 0x24, 0xA4, 0x20, 0x7E, 0xFE, 0x61};
  memcpy(medium.data(), row, sizeof row);
  FakeDrive drive(medium);
  RunResult result = runWith(drive);
  const std::string firstRow =
      "0000: 41 C1 0D 8D 9F A0 7F FF 00 80 24 A4 20 7E FE 61  AA    \x7F\x7F  $$ ~~a\r\n";
  EXPECT_EQ(result.console.substr(result.console.find("0000:"), firstRow.size()), firstRow);
}

TEST_P(BootDumpRun, EveryRunStartsFromAClearBufferAndOffsetZero) {
  FakeDrive first(everyByteTwice());
  // Fills the program's buffer with non-zero bytes and moves its offset on; anything kept from
  // this run would show in the next one's dump.
  runWith(first);

  // A read that reports success without transferring anything shows the start-up zeros.
  class SilentDrive : public DiskDrive {
    DiskResult reset() override { return {false, 0}; }
    DiskResult read(uint8_t, uint8_t, uint8_t, uint8_t, uint8_t*) override { return {false, 0}; }
  } silent;
  auto setUp = [&](ScriptedMachine& pc) {
    pc.machine().driveA = &silent;
    pc.typeAt(0, "k");
  };
  // Calls runBuild directly because runWith takes a FakeDrive. The silent drive keeps no state, so
  // every machine set up can share it without a copy.
  RunResult second = runBuild(GetParam(), "BOOTDUMP.COM", setUp, seconds(10));
  EXPECT_EQ(second.console, referenceDump(std::vector<uint8_t>(1024, 0), 'k'));
}

}  // namespace
