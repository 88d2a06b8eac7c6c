// crossing and SUMO as a user meets them: without --model sumo the executable never opens
// SUMO's library; with it, a machine without the library is said (status 2, nothing run), and
// the options that do not apply to SUMO are refused; its summary fits a terminal.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "tests/support/program_launch.h"

namespace {
namespace fs = std::filesystem;

// Launches the executable through launchProgram and waits for its end. Each environment entry is a
// NAME=value setting, put before the inherited environment so that it wins over an inherited one
// of the same name.
ProgramRun crossing(std::vector<std::string> arguments, std::vector<std::string> environment = {},
                    const std::string& executable = CROSSING_EXECUTABLE) {
  ProgramLaunch launch;
  launch.command = {executable};
  launch.command.insert(launch.command.end(), arguments.begin(), arguments.end());
  launch.environment = std::move(environment);
  // A program still running after a minute is killed and comes back with hung set, so a test
  // cannot wait for ever.
  launch.timeLimit = std::chrono::milliseconds(60000);
  return launchProgram(launch);
}

// The shared objects the dynamic linker opens, by LD_DEBUG's account on stderr.
bool opensSumo(const ProgramRun& run) {
  // Either name is enough. The answer means something only for a run with LD_DEBUG=files, since
  // without it the linker does not list what it opens.
  return run.err.find("crossing_sumo.so") != std::string::npos ||
         run.err.find("libsumocpp") != std::string::npos;
}

TEST(SumoExecutable, OpensSumosLibraryOnlyWhenAskedFor) {
  const std::vector<std::string> run = {"--simulate", "2m", "--traffic", "LO=5", "--seed", "1"};
  ProgramRun queue = crossing(run, {"LD_DEBUG=files"});
  ASSERT_TRUE(queue.exited && queue.exitStatus == 0) << queue.err;
  EXPECT_FALSE(opensSumo(queue));
  // The same run with the model added is the control: it shows that the names looked for do appear
  // when the library is opened, so their absence above is not a mistake in the search.
  std::vector<std::string> onSumo = run;
  onSumo.insert(onSumo.end(), {"--model", "sumo"});
  ProgramRun sumo = crossing(onSumo, {"LD_DEBUG=files"});
  ASSERT_TRUE(sumo.exited && sumo.exitStatus == 0) << sumo.err;
  EXPECT_TRUE(opensSumo(sumo));
  EXPECT_NE(sumo.out.find("On SUMO"), std::string::npos) << sumo.out;
}

TEST(SumoExecutable, SaysWhenTheMachineHasNoSumoLibrary) {
  // The executable alone in a folder: neither its build's library nor an installed one.
  const fs::path folder = fs::path(testing::TempDir()) / ("no_sumo_" + std::to_string(getpid()));
  fs::create_directories(folder);
  const fs::path alone = folder / "crossing";
  fs::copy_file(CROSSING_EXECUTABLE, alone, fs::copy_options::overwrite_existing);
  // With and without --simulate, since either way of starting must be refused.
  for (const std::vector<std::string>& arguments :
       {std::vector<std::string>{"--simulate", "1m", "--model", "sumo"},
        std::vector<std::string>{"--model", "sumo", "--traffic", "LO=5"}}) {
    ProgramRun run = crossing(arguments, {}, alone);
    EXPECT_TRUE(run.exited);
    EXPECT_EQ(run.exitStatus, 2);
    EXPECT_NE(run.err.find("SUMO is not available on this machine"), std::string::npos) << run.err;
    EXPECT_NE(run.err.find("install the crossing-tools-sumo package"), std::string::npos);
    // Nothing on stdout: the refusal comes before any part of a summary is printed.
    EXPECT_EQ(run.out, "");
  }
  fs::remove_all(folder);
}

TEST(SumoExecutable, RunsAUsersOwnCrossing) {
  const fs::path folder = fs::path(testing::TempDir()) / ("own_" + std::to_string(getpid()));
  fs::create_directories(folder);
  fs::copy_file(SUMO_FOLDER "/crossing.net.xml", folder / "town.net.xml",
                fs::copy_options::overwrite_existing);
  fs::copy_file(SUMO_FOLDER "/crossing.det.xml", folder / "town.det.xml",
                fs::copy_options::overwrite_existing);
  // Bare names are looked for in the folder of town.txt, whatever the working directory.
  std::ofstream(folder / "town.txt") << "network = town.net.xml\nadditional = town.det.xml\n";
  ProgramRun run = crossing({"--simulate", "5m", "--model", "sumo", "--traffic", "LO=6,NS=6",
                             "--seed", "3", "--sumo-crossing", (folder / "town.txt").string()});
  EXPECT_EQ(run.exitStatus, 0) << run.err;
  EXPECT_NE(run.out.find("On SUMO"), std::string::npos) << run.out;
  fs::remove_all(folder);
}

// SUMO's part of the summary fits an 80-column terminal as the rest does, a column to spare, in
// English and in Portuguese, one run or several.
TEST(SumoExecutable, TheSummaryFitsATerminal) {
  auto columns = [](const std::string& line) {
    // Trailing blanks take no part. For a line of blanks find_last_not_of gives npos, and npos + 1
    // wraps to 0, so the line counts as empty.
    const std::string shown = line.substr(0, line.find_last_not_of(' ') + 1);
    size_t count = 0;
    // Counts characters, not bytes: a UTF-8 continuation byte has the top bits 10 and is passed
    // over, so 'ção' is 5 bytes but 3 columns.
    for (char byte : shown) count += (byte & 0xC0) != 0x80;
    return count;
  };
  for (const char* language : {"C.UTF-8", "pt_BR.UTF-8"})
    for (const char* runs : {"1", "2"}) {
      // LC_ALL picks the language, and the empty LANGUAGE replaces an inherited one, which gettext
      // would put before it.
      ProgramRun run = crossing({"--simulate", "3m", "--model", "sumo", "--traffic", "LO=10,NS=5",
                                 "--seed", "1", "--runs", runs},
                                {std::string("LC_ALL=") + language, "LANGUAGE="});
      // Stops at a failed run, whose output might be empty and pass the width check unseen.
      ASSERT_EQ(run.exitStatus, 0) << run.err;
      std::istringstream lines(run.out);
      std::string line;
      while (std::getline(lines, line))
        EXPECT_LE(columns(line), 79u) << language << ", " << runs << " runs:\n" << line;
    }
}

TEST(SumoExecutable, WritesTheSeriesOfARunOnSumo) {
  const fs::path series =
      fs::path(testing::TempDir()) / ("sumo_series_" + std::to_string(getpid()) + ".csv");
  ProgramRun run = crossing({"--simulate", "5m", "--model", "sumo", "--traffic", "LO=6,NS=6",
                             "--seed", "3", "--series", series.string(), "--series-step", "1m"});
  EXPECT_EQ(run.exitStatus, 0) << run.err;
  std::ifstream in(series);
  std::string line;
  std::vector<std::string> lines;
  while (std::getline(in, line)) lines.push_back(line);
  // An ASSERT, because lines[0] and lines[5] are read below.
  ASSERT_EQ(lines.size(), 6u);  // the header and a row a minute
  // rfind from position 0 can match only at the start, so this asks whether the line begins with
  // the text.
  EXPECT_EQ(lines[0].rfind("time_s,queue_lo,queue_ns,", 0), 0u) << lines[0];
  // A row carries the end of its step: the fifth minute ends at 5 x 60 = 300 s.
  EXPECT_EQ(lines[5].rfind("300,", 0), 0u) << lines[5];
  fs::remove(series);
}

TEST(SumoExecutable, RefusesWhatDoesNotApplyToSumo) {
  const struct {
    std::vector<std::string> arguments;
    const char* said;
  } cases[] = {
      {{"--simulate", "1m", "--model", "sumo", "--traffic", "LO=5", "--red-runners", "0.1"},
       "--red-runners: SUMO's own drivers decide"},
      {{"--simulate", "1m", "--model", "sumo", "--lost-time", "1"},
       "--lost-time: SUMO's drivers start as SUMO moves them"},
      {{"--model", "microscopic"}, "invalid traffic model 'microscopic'"},
      {{"--simulate", "1m", "--sumo-crossing", "town.txt"},
       "--sumo-crossing: a crossing of SUMO; give --model sumo too"},
      {{"--simulate", "1m", "--model", "sumo", "--sumo-crossing", "/nonexistent/town.txt"},
       "cannot read the SUMO crossing /nonexistent/town.txt"},
  };
  for (const auto& c : cases) {
    ProgramRun run = crossing(c.arguments);
    // These refusals share status 2, so the text checked below tells which one was made.
    EXPECT_EQ(run.exitStatus, 2) << c.said;
    EXPECT_NE(run.err.find(c.said), std::string::npos) << run.err;
  }
}
}  // namespace
