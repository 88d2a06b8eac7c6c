// CROSSING.COM in DOSBox: with its keys redirected from a file and its console output to a
// file, the dialogue against the host program and a whole run ended by "q"; with its keys in
// the BIOS keyboard buffer, the screen of a run against the host's golden screen.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <sstream>
#include <string>

#include "realmode/host/devices/screen_snapshot.h"
#include "tests/crossing/crossing_texts.h"
#include "tests/dos/dosbox_session.h"
#include "tests/support/scratch_folder.h"

namespace {
int occurrences(const std::string& text, const std::string& part) {
  int count = 0;
  for (auto at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++count;
  return count;
}

std::string withoutCarriageReturns(std::string text) {
  text.erase(std::remove(text.begin(), text.end(), '\r'), text.end());
  return text;
}

struct HostRun {
  ProgramRun run;
  std::string output;
};

// The host crossing with these keys on its standard input, its output to a file.
HostRun runHostCrossing(const std::string& keys) {
  ScratchFolder folder{"dos-test"};
  writeFile(folder.path() / "keys", keys);
  ProgramRun run =
      runFileToFile({HOST_CROSSING_PATH}, folder.path() / "keys", folder.path() / "out");
  return HostRun{run, readWholeFile(folder.path() / "out")};
}

// Finds each part after the one before it; reports the first that is missing.
::testing::AssertionResult inOrder(const std::string& text,
                                   std::initializer_list<std::string> parts) {
  std::string::size_type at = 0;
  for (const std::string& part : parts) {
    at = text.find(part, at);
    if (at == std::string::npos)
      return ::testing::AssertionFailure() << "missing, in order: '" << part << "' in:\n" << text;
    at += part.size();
  }
  return ::testing::AssertionSuccess();
}

TEST(CrossingCom, DialogueWritesWhatTheHostProgramWrites) {
  // invalid prompt key, configuration, invalid configuration key, port selection with an
  // invalid port key, port selection of LPT4, configuration and back, leave.
  const std::string keys = "02x29224233";
  DosOutcome dos = runInDosBox(DosRun{"CROSSING.COM", keys, ""});
  ASSERT_TRUE(dos.finished) << "DOSBox did not end:\n" << dos.log;
  EXPECT_EQ(dos.errorLevel, 0);
  EXPECT_EQ(occurrences(dos.output, texts::invalid), 3);
  EXPECT_EQ(occurrences(dos.output, texts::ports), 2);
  EXPECT_TRUE(dos.output.ends_with(texts::prompt)) << "choice 3 ends the program at once";

  HostRun host = runHostCrossing(keys);
  ASSERT_TRUE(host.run.exited);
  EXPECT_EQ(host.run.exitStatus, dos.errorLevel);
  // Off a terminal the host program writes lines ended by line feeds alone; the texts of the
  // dialogue are plain ASCII, so nothing else differs.
  EXPECT_EQ(withoutCarriageReturns(dos.output), host.output);
}

// Redirected input that ends before the key that leaves the program: at the next key read after
// its end the program ends with exit code 1, as the host program does, instead of reading the
// end of the file as keys for ever.
TEST(CrossingCom, InputEndingEarlyEndsWithExitCode1AsOnTheHost) {
  // At a menu's read, with or without keys before it: the same console text as the host's.
  for (const std::string keys : {"02", ""}) {
    SCOPED_TRACE("keys '" + keys + "'");
    DosOutcome dos = runInDosBox(DosRun{"CROSSING.COM", keys, ""});
    ASSERT_TRUE(dos.finished) << "DOSBox did not end:\n" << dos.log;
    EXPECT_EQ(dos.errorLevel, 1);

    HostRun host = runHostCrossing(keys);
    ASSERT_TRUE(host.run.exited);
    EXPECT_EQ(host.run.exitStatus, dos.errorLevel);
    // The host's standard error, which comes after its output here, says why; on DOS that
    // message goes to the console, not to the output file.
    EXPECT_EQ(withoutCarriageReturns(dos.output) +
                  "crossing: end of input: every key has been used, so the program ends\n",
              host.output);
  }

  // At the polls of a run: the first pause, after the "q" it took, ends the program.
  DosOutcome dos = runInDosBox(DosRun{"CROSSING.COM", "1q", ""});
  ASSERT_TRUE(dos.finished) << "DOSBox did not end:\n" << dos.log;
  EXPECT_EQ(dos.errorLevel, 1);
  EXPECT_TRUE(inOrder(dos.output, {texts::started, texts::header, "30"}));
  EXPECT_EQ(dos.output.find("29"), std::string::npos) << "no second second";
}

bool isClockText(const std::string& text) {  // HH:MM:SS
  const std::string shape = "99:99:99";
  if (text.size() != shape.size()) return false;
  for (size_t i = 0; i < shape.size(); ++i)
    if (shape[i] == '9' ? !isdigit(static_cast<unsigned char>(text[i])) : text[i] != shape[i])
      return false;
  return true;
}

TEST(CrossingCom, RunEndedByQuitReturnsToTheBannerAndThreeLeaves) {
  // Every poll of a pause takes one key of the file, so the "q" is followed by far more "3"s
  // than a pause polls (at the configured emulated speed, some thousands): the pause drops
  // them, and the first one left after the run leaves the program.
  constexpr int quitPaddingKeys = 300000;
  const std::string keys = std::string("21") + "03/05/2031\r" + "\r" +  // set the date
                           "22" +                                       // port LPT2
                           "1" + "asq" + std::string(quitPaddingKeys, '3');
  DosOutcome dos = runInDosBox(DosRun{"CROSSING.COM", keys, ""});
  ASSERT_TRUE(dos.finished) << "DOSBox did not end:\n" << dos.log;
  EXPECT_EQ(dos.errorLevel, 0);
  const std::string& out = dos.output;
  ASSERT_TRUE(inOrder(
      out, {texts::description, texts::menu, texts::prompt, texts::ports, texts::menu,
            texts::prompt, texts::started, texts::header, "Via Norte-Sul", "Via Leste-Oeste"}));

  // The live cells of the first two seconds, in the order they are written (the cursor moves
  // between them leave no trace in the stream): LO's counter 0, level 3, lights A and F, the
  // countdown 30; then in the pause "a" counts a vehicle on the open road LO, "s" is an
  // infraction on the closed road NS, stamped with the date set above (its TAB written as the
  // one blank from column 15 to the stop at 16), and "q" is kept; the second second writes the
  // lights and 29, and the quit follows.
  const std::string firstSecond = "   03AF   30   103/05/31" + std::string("\0 ", 2);
  auto at = out.find(firstSecond, out.find(texts::header));
  ASSERT_NE(at, std::string::npos) << out;
  at += firstSecond.size();
  EXPECT_TRUE(isClockText(out.substr(at, 8))) << out.substr(at, 8);
  EXPECT_EQ(out.substr(at + 8, 8), std::string("\0AF   29", 8));

  EXPECT_TRUE(inOrder(out.substr(at), {texts::description, texts::menu, texts::prompt}))
      << "after the run the banner and the main menu are written again";
  EXPECT_EQ(occurrences(out, texts::started), 1);
  EXPECT_TRUE(out.ends_with(texts::prompt)) << "the first 3 after the run leaves the program";
}

// The characters of a text screen of 4,000 bytes (character, attribute). Character 00h, which
// a PC shows as an empty cell, is taken as the blank that the host's screen holds for it.
ScreenSnapshot charactersOf(const std::string& videoMemory) {
  ScreenSnapshot screen{};
  for (int row = 0; row < TextScreen::rows; ++row)
    for (int column = 0; column < TextScreen::columns; ++column) {
      uint8_t character =
          static_cast<uint8_t>(videoMemory[(row * TextScreen::columns + column) * 2]);
      screen.cells[row][column] = character == 0 ? TextScreen::blank : character;
    }
  return screen;
}

std::string goldenScreen(const std::string& name) {
  std::ifstream file(std::string(CROSSING_GOLDEN_DIR) + "/" + name + ".txt", std::ios::binary);
  std::stringstream text;
  text << file.rdbuf();
  return text.str();
}

struct ScreenCase {
  const char* what;
  std::string keys;
  const char* golden;  // the host's screen of the same moment
  bool stamped;
};

// SCRNKEYS.COM saves the screen when the quit discards the pending keys, at the start of a
// second, after the countdown and the lights of that second are written.
const ScreenCase screenCases[] = {
    // The first quit check's peek finds the "q" and leaves it for the discard.
    {"q at the first quit check", "1q", "first_second", false},
    // The peek leaves the "s" for the poll that takes it, an infraction on the closed road NS;
    // the next poll takes the "q", and the run ends at the next second.
    {"an infraction, then q", "1sq", "infraction_second", true},
};

void PrintTo(const ScreenCase& c, std::ostream* os) { *os << c.what; }

class CrossingComScreen : public ::testing::TestWithParam<ScreenCase> {};

TEST_P(CrossingComScreen, KeysFromTheKeyboardBufferGiveTheHostsScreen) {
  const ScreenCase& c = GetParam();
  DosOutcome dos = runInDosBox(DosRun{.program = "CROSSING.COM", .bufferKeys = c.keys});
  ASSERT_TRUE(dos.finished) << "DOSBox did not end:\n" << dos.log;
  EXPECT_EQ(dos.errorLevel, 0) << "the 3 typed after the discard leaves the program";
  constexpr size_t screenBytes = 4000;
  ASSERT_EQ(dos.screen.size(), screenBytes + 1) << "the screen, and whether a key was kept";
  EXPECT_EQ(dos.screen.back(), '0') << "the discard takes the key typed just before it";

  ScreenSnapshot screen = charactersOf(dos.screen);
  if (c.stamped) {
    // The time comes from DOSBox's clock, which follows the host's wall clock and takes no
    // setting: it must have its shape, and the host's time stands in for it.
    constexpr ScreenPos timePos = {14, 16};
    const std::string time = screen.rowBytes(timePos.row).substr(timePos.column, 8);
    EXPECT_TRUE(isClockText(time)) << time;
    for (int i = 0; i < 8; ++i) screen.cells[timePos.row][timePos.column + i] = "10:00:00"[i];
  }
  EXPECT_EQ(screen.utf8(), goldenScreen(c.golden));
}

INSTANTIATE_TEST_SUITE_P(Runs, CrossingComScreen, ::testing::ValuesIn(screenCases),
                         [](const auto& info) { return std::string(info.param.keys); });
}  // namespace
