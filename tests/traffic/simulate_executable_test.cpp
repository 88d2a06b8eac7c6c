// crossing --simulate as a user runs it: the summary of a seeded run agrees with the trace of
// the same run (phases, green time, the levels' phases and seconds, the vehicles counted, the
// infractions), the trace's first lines name the seed and its times are the PC's, and a seed
// repeats a run exactly.
#include <gtest/gtest.h>
#include <math.h>
#include <unistd.h>

#include <filesystem>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "crossing/crossing_state.h"
#include "tests/support/program_launch.h"

namespace {
namespace fs = std::filesystem;
using Json = nlohmann::json;

constexpr double tickSeconds = 65536.0 / 1193182.0;
constexpr double phaseSecond = 18 * tickSeconds;  // a second of the program's countdown

struct Outcome {
  int status = -1;
  std::string out;
  std::string err;
};

class SimulateExecutable : public ::testing::Test {
 protected:
  SimulateExecutable() {
    folder = fs::temp_directory_path() /
             ("simulate_executable_test." + std::to_string(getpid()) + "." +
              ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::create_directories(folder);
  }
  ~SimulateExecutable() override { fs::remove_all(folder); }

  Outcome crossing(std::vector<std::string> arguments) {
    arguments.insert(arguments.begin(), CROSSING_EXECUTABLE);
    ProgramLaunch launch;
    launch.command = arguments;
    launch.timeLimit = std::chrono::seconds(60);
    ProgramRun run = launchProgram(launch);
    EXPECT_FALSE(run.hung) << "the simulated run did not end";
    return Outcome{run.exitStatus, run.out, run.err};
  }

  fs::path folder;
};

struct Record {
  double at;
  std::string reg;
  unsigned value;
};

struct Trace {
  std::vector<std::string> notes;
  std::vector<Record> records;
};

Trace readTrace(const std::string& text) {
  Trace trace;
  std::istringstream lines(text);
  std::string line;
  while (std::getline(lines, line) && line.rfind("# ", 0) == 0) trace.notes.push_back(line);
  EXPECT_EQ(line.rfind("time_s,register,address,value,meaning", 0), 0u)
      << "the header after the notes";
  while (std::getline(lines, line)) {
    std::istringstream fields(line);
    std::string at, reg, address, value;
    std::getline(fields, at, ',');
    std::getline(fields, reg, ',');
    std::getline(fields, address, ',');
    std::getline(fields, value, ',');
    if (reg != "data" && reg != "status") continue;  // the keys of the run, the end
    trace.records.push_back(
        Record{std::stod(at), reg, static_cast<unsigned>(std::stoul(value, nullptr, 16))});
  }
  return trace;
}

// What the trace says of the run's first `duration` seconds from its first write that opens
// a road, worked out on its own from the records.
struct FromTrace {
  int64_t counted[2] = {0, 0};      // LO, NS
  int64_t infractions[2] = {0, 0};  // by the closed road
  double green[2] = {0, 0};
  int64_t phases = 0;
  int64_t levelPhases[5] = {0, 0, 0, 0, 0};  // of the phases that ended before the end
  double levelSeconds[5] = {0, 0, 0, 0, 0};
  double end = 0;
};

int levelOfPhase(int road, double seconds) {
  int countdown = static_cast<int>(lround(seconds / phaseSecond));
  for (int level = 1; level <= 5; ++level)
    if (greenSeconds(static_cast<uint8_t>(level), road == 0 ? roadLO : roadNS) == countdown)
      return level;
  ADD_FAILURE() << "a phase of " << seconds << " s fits no level";
  return 1;
}

FromTrace workOut(const Trace& trace, double duration) {
  FromTrace f;
  int open = -1;  // 0 LO, 1 NS
  double phaseStart = 0;
  unsigned sensors = 0;
  bool started = false;
  for (const Record& r : trace.records) {
    if (started && r.at >= f.end) break;
    if (r.reg == "status") {
      unsigned value = r.value >> 4;
      if (value != sensors && (value == 1 || value == 3) && open == (value == 1 ? 0 : 1))
        ++f.counted[open];
      sensors = value;
      continue;
    }
    int road = (r.value & 3) == 2 ? 0 : (r.value & 3) == 1 ? 1 : -1;
    if (road < 0) continue;
    if (!started) {
      started = true;
      f.end = r.at + duration;
    }
    if ((r.value & 4) != 0) ++f.infractions[1 - road];
    if (road == open) continue;
    if (open >= 0) {
      f.green[open] += r.at - phaseStart;
      int level = levelOfPhase(open, r.at - phaseStart);
      ++f.levelPhases[level - 1];
      f.levelSeconds[level - 1] += r.at - phaseStart;
    }
    ++f.phases;
    open = road;
    phaseStart = r.at;
  }
  if (open >= 0) f.green[open] += f.end - phaseStart;
  return f;
}

TEST_F(SimulateExecutable, TheSummaryAgreesWithTheTraceOfTheSameRun) {
  std::string trace = (folder / "run.csv").string();
  Outcome run = crossing({"--simulate", "45m", "--traffic", "LO=12,NS=6", "--red-runners", "0.2",
                          "--seed", "2026", "--json", "--trace", trace});
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.err, "");
  Json summary = Json::parse(run.out);
  Trace t = readTrace(readWholeFile(trace));
  ASSERT_GE(t.notes.size(), 2u);
  EXPECT_EQ(t.notes.back(), "# seed 2026");
  EXPECT_EQ(summary["seed"], 2026);

  const double duration = 45 * 60;
  FromTrace f = workOut(t, duration);
  ASSERT_GT(f.phases, 40) << "45 minutes of phases of 20 to 40 s";
  // The last phase starts less than 40 s before the end: the trace's times are the PC's.
  EXPECT_GT(t.records.back().at, f.end - 40.5);
  const char* roads[] = {"LO", "NS"};
  for (int road = 0; road < 2; ++road) {
    const Json& r = summary["roads"][roads[road]];
    EXPECT_EQ(r["counted"], f.counted[road]) << roads[road];
    EXPECT_EQ(r["infractions"], f.infractions[road]) << roads[road];
    EXPECT_NEAR(r["green_s"].get<double>(), f.green[road], 0.001) << roads[road];
    EXPECT_GT(r["red_runners"].get<int>(), 0) << roads[road] << ": a fifth of those on red";
    EXPECT_LE(r["counted"].get<int>() + r["red_runners"].get<int>(), r["arrived"].get<int>());
  }
  // The last phase, cut short by the end, has a level that its length does not tell: it is
  // the one the summary has one phase more of.
  int64_t phases = 0;
  int lastPhaseLevels = 0;
  double seconds = 0;
  for (int level = 1; level <= 5; ++level) {
    const Json& l = summary["levels"][std::to_string(level)];
    int64_t extra = l["phases"].get<int64_t>() - f.levelPhases[level - 1];
    EXPECT_TRUE(extra == 0 || extra == 1) << "level " << level;
    lastPhaseLevels += static_cast<int>(extra);
    if (extra == 0) {
      EXPECT_NEAR(l["seconds"].get<double>(), f.levelSeconds[level - 1], 0.001);
    }
    phases += l["phases"].get<int64_t>();
    seconds += l["seconds"].get<double>();
  }
  EXPECT_EQ(lastPhaseLevels, 1);
  EXPECT_EQ(phases, f.phases);
  EXPECT_NEAR(seconds, duration, 0.01);
}

TEST_F(SimulateExecutable, ASeedRepeatsTheRunAndAnotherSeedGivesOtherTraffic) {
  std::vector<std::string> options = {"--simulate", "20m", "--traffic", "LO=8,NS=8", "--json"};
  auto withSeed = [&](const char* seed) {
    std::vector<std::string> arguments = options;
    arguments.insert(arguments.end(), {"--seed", seed});
    Outcome run = crossing(arguments);
    EXPECT_EQ(run.status, 0) << run.err;
    return run.out;
  };
  std::string first = withSeed("5");
  EXPECT_EQ(withSeed("5"), first);
  EXPECT_NE(withSeed("6"), first);
  Outcome unseeded = crossing(options);
  EXPECT_EQ(unseeded.status, 0);
  uint64_t seed = Json::parse(unseeded.out)["seed"];
  EXPECT_EQ(withSeed(std::to_string(seed).c_str()), unseeded.out)
      << "the seed the summary names repeats the run";
}

TEST_F(SimulateExecutable, TheTextSummaryNamesTheSeedAndComparesWithTheFixedPlan) {
  Outcome run = crossing({"--simulate", "90m", "--traffic", "LO=10,NS=5", "--seed", "42"});
  ASSERT_EQ(run.status, 0) << run.err;
  for (const char* text :
       {"seed 42", "vehicles arrived", "counted by the program", "red runners",
        "infractions raised", "mean wait (s)", "longest wait (s)", "longest queue",
        "green share (%)", "policy level", "5 (20 s / 40 s)", "under a fixed 30 s / 30 s plan",
        "Fixed plans, timed as the program times its greens", "40/20", "20/40",
        "The best fixed plan for this traffic"})
    EXPECT_NE(run.out.find(text), std::string::npos) << text << "\n" << run.out;
}

// The operator chooses the board's port at the configuration menu, as a user would, so a board
// at any of LPT1 to LPT4 gets its lights; the same vehicles then meet the same lights, but for
// the few milliseconds the menu's keys take.
TEST_F(SimulateExecutable, TheProgramDrivesTheBoardAtEachParallelPort) {
  for (const char* board : {"378", "278", "3BC", "2BC"}) {
    Outcome run = crossing(
        {"--simulate", "30m", "--board", board, "--traffic", "LO=9,NS=6", "--seed", "4", "--json"});
    ASSERT_EQ(run.status, 0) << board << ": " << run.err;
    Json summary = Json::parse(run.out);
    EXPECT_GT(summary["roads"]["LO"]["counted"].get<int>(), 100) << board;
    EXPECT_GT(summary["roads"]["NS"]["green_s"].get<double>(), 600) << board;
  }
  Outcome elsewhere = crossing({"--simulate", "1m", "--board", "300"});
  EXPECT_EQ(elsewhere.status, 2);
  EXPECT_NE(elsewhere.err.find("the program drives one of LPT1 to LPT4"), std::string::npos)
      << elsewhere.err;
}

// Heavy traffic on road LO: the 40 s / 20 s plan is the best of the five, far ahead of 30/30.
TEST_F(SimulateExecutable, TheBestFixedPlanIsTheOneOfLowestMeanWait) {
  Outcome run = crossing({"--simulate", "2h", "--traffic", "LO=20,NS=4", "--seed", "1", "--json"});
  ASSERT_EQ(run.status, 0) << run.err;
  Json summary = Json::parse(run.out);
  EXPECT_EQ(summary["best_fixed_plan"]["green_lo_s"], 40);
  double best = summary["fixed_plans"][0]["mean_wait_s"];
  for (const Json& plan : summary["fixed_plans"])
    EXPECT_GE(plan["mean_wait_s"].get<double>(), best);
  EXPECT_LT(best, summary["mean_wait_s"]["fixed_30_30"].get<double>() / 2);
}

TEST_F(SimulateExecutable, ASeedAbove2To53ComesBackAsAStringToo) {
  Outcome run = crossing(
      {"--simulate", "1m", "--traffic", "LO=5", "--seed", "1597955221456424465", "--json"});
  ASSERT_EQ(run.status, 0) << run.err;
  Json summary = Json::parse(run.out);
  EXPECT_EQ(summary["seed_string"], "1597955221456424465");
  EXPECT_EQ(summary["seed"].get<uint64_t>(), 1597955221456424465u);
}

TEST_F(SimulateExecutable, WithoutTrafficTheSummarySaysSoInsteadOfMeansOfNothing) {
  for (std::vector<std::string> arguments :
       {std::vector<std::string>{"--simulate", "5m"},
        std::vector<std::string>{"--simulate", "5m", "--traffic", "LO=0,NS=0"}}) {
    Outcome run = crossing(arguments);
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_NE(run.out.find("No traffic: no vehicle came"), std::string::npos) << run.out;
    EXPECT_EQ(run.out.find("mean wait"), std::string::npos) << run.out;
    EXPECT_EQ(run.out.find("seed"), std::string::npos) << run.out;
    arguments.push_back("--json");
    Json summary = Json::parse(crossing(arguments).out);
    EXPECT_FALSE(summary["traffic"].get<bool>());
    EXPECT_TRUE(summary["mean_wait_s"]["adaptive"].is_null());
  }
}

}  // namespace
