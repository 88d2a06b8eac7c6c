// The DOS machine itself (realmode/dos) in DOSBox: PROBE.COM calls every operation and writes
// what it got, one "name value" line each (and the TABs it wrote, each between brackets); this
// suite reads those lines.
#include <gtest/gtest.h>

#include <algorithm>
#include <ctime>
#include <map>
#include <numeric>
#include <sstream>
#include <string>

#include "tests/dos/dosbox_session.h"
#include "tests/dos/floppy_images.h"
#include "tests/support/scratch_folder.h"

namespace {
// probe.cpp defines this value again for the DOS side, and the two must stay equal.
constexpr int probeExitCode = 42;
// PROBE.COM takes these strictly in order: k by the read without echo, e by the echoing read, p by
// the poll, f by the read after the flush.
constexpr const char* probeKeys = "kepf";

int minuteOfDay(std::time_t t) {
  std::tm local{};
  localtime_r(&t, &local);
  return local.tm_hour * 60 + local.tm_min;
}

// One observed DOSBox run serves the whole suite: SetUpTestSuite parses its output once into the
// static members, and the tests only check those, so their order does not matter.
class DosMachine : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    ScratchFolder folder{"dos-test"};
    image = everyByteValueImage();
    writeFile(folder.path() / "every.img", image);
    startMinute = minuteOfDay(std::time(nullptr));
    // An earlier run leaves the sectors it read in memory, where the observed run's .bss lies.
    outcome = runInDosBox(DosRun{"PROBE.COM", probeKeys, folder.path() / "every.img", 1});
    endMinute = minuteOfDay(std::time(nullptr));
    std::istringstream lines(outcome.output);
    for (std::string line; std::getline(lines, line);) {
      // Only the final carriage return goes; the one inside the "tabcr[" line must stay for the
      // TAB test.
      if (!line.empty() && line.back() == '\r') line.pop_back();
      // The value is what follows the last blank: "year 07EF" gives values["year"] = "07EF". Plain
      // sentences are split the same way, so allLines keeps every line whole for the tests that
      // compare text.
      std::string::size_type blank = line.rfind(' ');
      if (blank != std::string::npos) values[line.substr(0, blank)] = line.substr(blank + 1);
      allLines.push_back(line);
    }
  }

  void SetUp() override { ASSERT_TRUE(outcome.finished) << "DOSBox did not end:\n" << outcome.log; }

  // A missing line records a failure and gives ~0u, which no value of four hex digits can equal,
  // instead of letting std::stoul throw on an empty string.
  static unsigned hexValue(const std::string& name) {
    EXPECT_TRUE(values.count(name)) << "no line '" << name << "' in:\n" << outcome.output;
    return values.count(name) ? std::stoul(values[name], nullptr, 16) : ~0u;
  }

  static inline std::string image;
  static inline DosOutcome outcome;
  static inline std::map<std::string, std::string> values;
  static inline std::vector<std::string> allLines;
  static inline int startMinute = 0;
  static inline int endMinute = 0;
};

// PROBE.COM takes this reading first, before its own diskette read fills the sector buffer that
// the check covers.
TEST_F(DosMachine, StartUpZeroesBssLeftUsedByAnEarlierRun) { EXPECT_EQ(hexValue("bss"), 0u); }

TEST_F(DosMachine, ExitCodeReachesErrorlevel) { EXPECT_EQ(outcome.errorLevel, probeExitCode); }

TEST_F(DosMachine, WriteTextStopsAtTheFirstDollar) {
  EXPECT_NE(std::find(allLines.begin(), allLines.end(), "text ends at the first dollar"),
            allLines.end())
      << outcome.output;
  EXPECT_EQ(outcome.output.find("not here"), std::string::npos);
}

TEST_F(DosMachine, KeyReadsTakeRedirectedKeysInOrder) {
  EXPECT_EQ(hexValue("peek"), 0u) << "the BIOS peek sees the emulated keyboard, which is empty";
  EXPECT_EQ(hexValue("nokey"), static_cast<unsigned>('k'));
  // The echoing read took 'e': the poll gets the key after it.
  EXPECT_EQ(hexValue("poll"), static_cast<unsigned>('p'));
  EXPECT_EQ(hexValue("afterflush"), static_cast<unsigned>('f'))
      << "keys of a redirected input file are not typed-ahead keys: the flush keeps them";
}

TEST_F(DosMachine, TicksAdvance) {
  EXPECT_NE(std::find(allLines.begin(), allLines.end(), "ticks advance"), allLines.end());
}

// 1 means accepted and 0 refused. The date is read back before month 13 is tried, so year, month
// and day show the first setting; the bad time is hour 24.
TEST_F(DosMachine, DateIsSetAndReadBackAndBadValuesAreRefused) {
  EXPECT_EQ(hexValue("setdate"), 1u);
  EXPECT_EQ(hexValue("year"), 2031u);
  EXPECT_EQ(hexValue("month"), 5u);
  EXPECT_EQ(hexValue("day"), 3u);
  EXPECT_EQ(hexValue("baddate"), 0u);
  EXPECT_EQ(hexValue("settime"), 1u);
  EXPECT_EQ(hexValue("badtime"), 0u);
}

TEST_F(DosMachine, TimeOfDayComesFromTheClock) {
  // DOSBox's clock starts from the host's local time (and takes no time setting), so the
  // hour and minute read lie between the host's readings before and after the run.
  if (endMinute < startMinute) GTEST_SKIP() << "the run crossed midnight";
  int minute = static_cast<int>(hexValue("hour") * 60 + hexValue("minute"));
  EXPECT_GE(minute, startMinute);
  EXPECT_LE(minute, endMinute);
}

TEST_F(DosMachine, PortsAreReadAndWritten) {
  EXPECT_EQ(hexValue("data"), 0x5Au) << "the data register reads back the last value written";
  EXPECT_EQ(hexValue("status"), 0x87u) << "DOSBox's first printer port, idle";
  EXPECT_EQ(hexValue("noport"), 0xFFu) << "an address with no port";
}

TEST_F(DosMachine, DisketteReadFillsTheBufferWithTheFirstTwoSectors) {
  constexpr int twoSectors = 1024;
  EXPECT_EQ(hexValue("reset"), 0u);
  EXPECT_EQ(hexValue("read"), 0u);
  EXPECT_EQ(hexValue("first"), static_cast<uint8_t>(image[0]));
  EXPECT_EQ(hexValue("last"), static_cast<uint8_t>(image[twoSectors - 1]));
  // PROBE.COM adds in 16 bits, hence the mask: each 256-byte block holds every byte value once and
  // sums to 32640, four blocks make 1FE00h, and FE00h is left. The cast keeps bytes from 80h up
  // from being added as negative numbers.
  unsigned sum = std::accumulate(image.begin(), image.begin() + twoSectors, 0u,
                                 [](unsigned s, char c) { return s + static_cast<uint8_t>(c); });
  EXPECT_EQ(hexValue("sum"), sum & 0xFFFF);
  EXPECT_EQ(hexValue("readb"), 1u) << "a read from drive B:, which has no diskette, fails";
}

TEST_F(DosMachine, TabsAreBlanksToTheNextStopFromTheCursorColumn) {
  const std::string longText(123, 'x');
  // Stops are 8 columns apart: from column 26 to 32 is 6 blanks, from 24 to 32 is 8, from 29 to 32
  // is 3. The 123 characters wrap at 80 to column 43, so 5 blanks reach 48.
  for (const std::string& line :
       {"tab26[" + std::string(6, ' ') + "|]", "tab24[" + std::string(8, ' ') + "|]",
        "tabcr[ab\r" + std::string(8, ' ') + "|]", "tabchar[" + std::string(3, ' ') + "|]",
        "tablong[" + longText + std::string(5, ' ') + "|]"})
    EXPECT_NE(std::find(allLines.begin(), allLines.end(), line), allLines.end())
        << "no line '" << line << "' in:\n"
        << outcome.output;
}
}  // namespace
