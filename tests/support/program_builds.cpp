/*
 * Runs a program on a scripted machine, either as the host build or from its .COM file, and holds
 * the two to the same behaviour. A run of the .COM build is followed by a host run with the same
 * set-up, limit, date, time and cost per call, and the endings, port writes, screens and console
 * output are compared. Differences become test failures, not exceptions, and the caller still gets
 * the result of the build it asked for.
 */
#include "tests/support/program_builds.h"

#include <filesystem>
#include <map>
#include <stdexcept>

#include "realmode/host/testing/com_program.h"
#include "tests/support/child_process.h"

namespace {
constexpr int blanksPerTab = 8;  // at most

// Reads each file once and keeps it for later runs; references into a std::map stay valid as
// entries are added. An empty string marks an image not yet read, so an empty file counts as
// unreadable and throws.
const std::string& comImage(const char* comFile) {
  static std::map<std::string, std::string> images;
  std::string& image = images[comFile];
  if (image.empty()) {
    const std::filesystem::path path = std::filesystem::path(DOS_PROGRAMS_DIR) / comFile;
    image = readWholeFile(path);
    if (image.empty()) throw std::runtime_error("cannot read " + path.string());
  }
  return image;
}

// Builds a new machine for each run, so no state carries over. The set-up is called once per run,
// hence twice for a .COM build, and must do the same each time.
RunResult runOnce(ProgramBuild build, const char* comFile, const MachineSetUp& setUp, int64_t limit,
                  SystemDate date, SystemTime time, int64_t microsecondsPerCall) {
  ScriptedMachine machine(date, time, microsecondsPerCall);
  setUp(machine);
  if (build == ProgramBuild::host) return machine.run(limit);
  ComProgram program(comImage(comFile));
  return machine.run(limit, [&] { program.run(); });
}

std::string describe(const PortWrite& w) {
  return std::to_string(w.value) + " to " + std::to_string(w.port) + " at " + std::to_string(w.at) +
         " us";
}

void expectSameScreen(const ScreenSnapshot& host, const ScreenSnapshot& com,
                      const std::string& which) {
  EXPECT_EQ(com.utf8(), host.utf8()) << which << " of the .COM file and the host program";
  EXPECT_EQ(com.cursor.row, host.cursor.row) << which;
  EXPECT_EQ(com.cursor.column, host.cursor.column) << which;
}

// Returns the length of the run of blanks and TABs at this position, 0 if there is none, and sets
// tabs to the number of TABs in it.
size_t blankRun(const std::string& text, size_t at, int& tabs) {
  size_t end = at;
  for (tabs = 0; end < text.size() && (text[end] == ' ' || text[end] == '\t'); ++end)
    tabs += text[end] == '\t';
  return end - at;
}

// The console streams agree when the .COM file's has its TABs as blanks: a run of blanks and
// TABs in the host's stream stands for as many blanks and one to eight for each TAB.
bool sameConsoleTabsAsBlanks(const std::string& host, const std::string& com) {
  size_t h = 0, c = 0;
  while (h < host.size() && c < com.size()) {
    int hostTabs = 0, comTabs = 0;
    size_t hostRun = blankRun(host, h, hostTabs);
    if (hostRun == 0) {
      if (host[h++] != com[c++]) return false;
      continue;
    }
    size_t comRun = blankRun(com, c, comTabs);
    // Each TAB already counts as one in hostRun, so it can add up to seven more: a blank and a TAB
    // allow 2 to 9 blanks. Without TABs both bounds are equal and the runs must match exactly.
    size_t fewest = hostRun, most = hostRun + (blanksPerTab - 1) * hostTabs;
    if (comTabs != 0 || comRun < fewest || comRun > most) return false;
    h += hostRun;
    c += comRun;
  }
  // Text left over in either stream, even a trailing blank, is a difference.
  return h == host.size() && c == com.size();
}

void expectSameRun(const RunResult& host, const RunResult& com) {
  EXPECT_EQ(static_cast<int>(com.ending), static_cast<int>(host.ending)) << "how the runs ended";
  if (host.ending == Ending::terminated) {
    EXPECT_EQ(com.exitCode, host.exitCode) << "exit code";
  }
  EXPECT_EQ(com.endedAt, host.endedAt) << "the instant each run ended";
  EXPECT_EQ(com.portWrites.size(), host.portWrites.size()) << "port writes";
  for (size_t i = 0; i < std::min(com.portWrites.size(), host.portWrites.size()); ++i) {
    if (com.portWrites[i] == host.portWrites[i]) continue;
    ADD_FAILURE() << "port write " << i << ": the host program writes "
                  << describe(host.portWrites[i]) << ", the .COM file "
                  << describe(com.portWrites[i]);
    // Only the first difference is reported, since one extra or missing write shifts those after
    // it.
    break;
  }
  for (const auto& [at, screen] : host.snapshots) {
    auto found = com.snapshots.find(at);
    if (found == com.snapshots.end()) {
      ADD_FAILURE() << "no screen of the .COM file at " << at << " us";
      continue;
    }
    expectSameScreen(screen, found->second, "the screen at " + std::to_string(at) + " us");
  }
  expectSameScreen(host.finalScreen, com.finalScreen, "the final screen");
  EXPECT_TRUE(sameConsoleTabsAsBlanks(host.console, com.console))
      << "console of the host program:\n"
      << host.console << "\nof the .COM file:\n"
      << com.console;
}

}  // namespace

void PrintTo(ProgramBuild build, std::ostream* os) {
  *os << (build == ProgramBuild::host ? "Host" : "Com");
}

// Makes the suffix of a parameterized test's name from PrintTo, whose output must therefore stay
// free of blanks and punctuation.
std::string buildName(const ::testing::TestParamInfo<ProgramBuild>& info) {
  return ::testing::PrintToString(info.param);
}

RunResult runBuild(ProgramBuild build, const char* comFile, const MachineSetUp& setUp,
                   int64_t limit, SystemDate date, SystemTime time, int64_t microsecondsPerCall) {
  RunResult result = runOnce(build, comFile, setUp, limit, date, time, microsecondsPerCall);
  if (build == ProgramBuild::com)
    expectSameRun(
        runOnce(ProgramBuild::host, comFile, setUp, limit, date, time, microsecondsPerCall),
        result);
  return result;
}
