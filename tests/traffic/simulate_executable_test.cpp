// crossing --simulate as a user runs it: the summary of a seeded run agrees with the trace of
// the same run (phases, green time, the levels' phases and seconds, the vehicles counted, the
// infractions), the trace's first lines name the seed and its times are the PC's, and a seed
// repeats a run exactly.
#include <gtest/gtest.h>
#include <math.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "crossing/crossing_state.h"
#include "realmode/host/devices/pc_clock.h"
#include "tests/support/program_launch.h"
#include "tests/support/scratch_folder.h"
#include "tests/support/trace_records.h"

namespace {
namespace fs = std::filesystem;
using Json = nlohmann::json;

constexpr double phaseSecond = 18 * tickSeconds;  // a second of the program's countdown

struct Outcome {
  int status = -1;
  std::string out;
  std::string err;
};

class SimulateExecutable : public ::testing::Test {
 protected:
  // input: what the run reads on standard input.
  // memoryBytes: the most address space the run may take; 0 for no limit of its own.
  Outcome crossing(std::vector<std::string> arguments, const std::string& input = "",
                   long long memoryBytes = 0) {
    arguments.insert(arguments.begin(), CROSSING_EXECUTABLE);
    ProgramLaunch launch;
    launch.command = arguments;
    launch.timeLimit = std::chrono::seconds(60);
    launch.memoryBytes = memoryBytes;
    if (!input.empty()) {
      launch.inputPath = (folder / "in").string();
      std::ofstream(launch.inputPath, std::ios::binary) << input;
    }
    ProgramRun run = launchProgram(launch);
    EXPECT_FALSE(run.hung) << "the simulated run did not end";
    return Outcome{run.exitStatus, run.out, run.err};
  }

  ScratchFolder scratch{"simulate_executable_test"};
  const fs::path& folder = scratch.path();
};

struct Trace {
  std::vector<std::string> notes;
  std::vector<TraceRecord> records;
};

Trace readTrace(const std::string& text) {
  Trace trace;
  std::istringstream lines(text);
  std::string line;
  while (std::getline(lines, line) && line.rfind("# ", 0) == 0) trace.notes.push_back(line);
  EXPECT_EQ(line.rfind("time_s,register,address,value,meaning", 0), 0u)
      << "the header after the notes";
  trace.records = traceRecords(lines);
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
  for (const TraceRecord& r : trace.records) {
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
                          "--seed", "2026", "--json", "--trace", trace, "--warm-up", "0"});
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
// The columns (counted in characters) where each piece of a table's line ends, pieces being
// parted by two blanks or more.
std::vector<size_t> pieceEnds(const std::string& line) {
  std::vector<size_t> ends;
  size_t column = 0, blanks = 0;
  for (char byte : line) {
    if ((byte & 0xC0) == 0x80) continue;
    ++column;
    if (byte != ' ') {
      if (blanks >= 2 || ends.empty()) ends.push_back(0);
      ends.back() = column;
      blanks = 0;
    } else {
      ++blanks;
    }
  }
  return ends;
}

// The level table's headings end where the numbers under them end, one run or several, in
// English and in Portuguese (whose heading has an accent).
TEST_F(SimulateExecutable, TheLevelTablesHeadingsStandOverTheirNumbers) {
  for (const char* language : {"C.UTF-8", "pt_BR.UTF-8"})
    for (const char* runs : {"1", "3"}) {
      ProgramLaunch launch;
      launch.command = {CROSSING_EXECUTABLE,
                        "--simulate",
                        "20m",
                        "--traffic",
                        "LO=6,NS=6",
                        "--seed",
                        "2",
                        "--runs",
                        runs};
      launch.environment = {std::string("LC_ALL=") + language, "LANGUAGE="};
      ProgramRun run = launchProgram(launch);
      ASSERT_EQ(run.exitStatus, 0) << run.err;
      std::istringstream lines(run.out);
      std::string line, heading;
      while (std::getline(lines, line) && line.rfind("1 (40 s / 20 s)", 0) != 0) heading = line;
      std::vector<size_t> headings = pieceEnds(heading), numbers = pieceEnds(line);
      ASSERT_EQ(headings.size(), 3u) << heading;
      ASSERT_EQ(numbers.size(), 3u) << line;
      EXPECT_EQ(headings[1], numbers[1]) << language << ", " << runs << " runs:\n"
                                         << heading << "\n"
                                         << line;
      EXPECT_EQ(headings[2], numbers[2]) << language << ", " << runs << " runs:\n"
                                         << heading << "\n"
                                         << line;
    }
}

// Every line of the summaries and the sweep's tables fits an 80-column terminal, a column to
// spare, in English and in Portuguese (whose words are longer): one run, several, over
// capacity, a day's demand, a sweep with and without a precision.
TEST_F(SimulateExecutable, EveryLineOfTheTextFitsATerminal) {
  const std::vector<std::vector<std::string>> outputs = {
      {"--simulate", "2h", "--traffic", "LO=10,NS=5", "--seed", "1"},
      {"--simulate", "2h", "--traffic", "LO=10,NS=5", "--seed", "1", "--runs", "5"},
      {"--simulate", "2h", "--traffic", "LO=20,NS=16", "--seed", "1", "--runs", "3"},
      {"--simulate", "2h", "--traffic", "LO=20,NS=16", "--seed", "1"},
      {"--simulate", "24h", "--demand", "commuter", "--seed", "1", "--runs", "2"},
      {"--simulate", "20m", "--sweep", "LO=2..20/2,NS=2..20/2", "--seed", "1"},
      {"--simulate", "20m", "--sweep", "LO=4..20/4,NS=4..20/4", "--seed", "1", "--precision", "5%",
       "--runs", "12"},
  };
  for (const char* language : {"C.UTF-8", "pt_BR.UTF-8"})
    for (const std::vector<std::string>& options : outputs) {
      ProgramLaunch launch;
      launch.command = {CROSSING_EXECUTABLE};
      launch.command.insert(launch.command.end(), options.begin(), options.end());
      launch.environment = {std::string("LC_ALL=") + language, "LANGUAGE="};
      ProgramRun run = launchProgram(launch);
      std::string said = std::string(language) + ":";
      for (const std::string& option : options) said += " " + option;
      ASSERT_EQ(run.exitStatus, 0) << said << "\n" << run.err;
      std::istringstream lines(run.out);
      std::string line;
      while (std::getline(lines, line))
        EXPECT_LE(pieceEnds(line).empty() ? 0 : pieceEnds(line).back(), 79u) << said << "\n"
                                                                             << line;
    }
}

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

// N runs: the first with the seed, the others with the seeds the JSON lists, each figure the
// mean of the single runs with those seeds.
TEST_F(SimulateExecutable, RunsAreTheSingleRunsOfTheirSeedsTakenTogether) {
  Outcome runs = crossing(
      {"--simulate", "30m", "--traffic", "LO=9,NS=7", "--seed", "12", "--runs", "4", "--json"});
  ASSERT_EQ(runs.status, 0) << runs.err;
  EXPECT_EQ(crossing({"--simulate", "30m", "--traffic", "LO=9,NS=7", "--seed", "12", "--runs", "4",
                      "--json", "--threads", "1"})
                .out,
            runs.out)
      << "the same on one thread";
  Json summary = Json::parse(runs.out);
  ASSERT_EQ(summary["runs"], 4);
  const Json& seeds = summary["run_seeds"];
  ASSERT_EQ(seeds.size(), 4u);
  EXPECT_EQ(seeds[0], "12");
  double adaptive = 0, fixed = 0;
  for (const Json& seed : seeds) {
    Outcome one = crossing({"--simulate", "30m", "--traffic", "LO=9,NS=7", "--seed",
                            seed.get<std::string>(), "--json"});
    Json s = Json::parse(one.out);
    adaptive += s["mean_wait_s"]["adaptive"].get<double>() / 4;
    fixed += s["mean_wait_s"]["fixed_30_30"].get<double>() / 4;
  }
  EXPECT_NEAR(summary["mean_wait_s"]["adaptive"].get<double>(), adaptive, 0.002);
  EXPECT_NEAR(summary["mean_wait_s"]["fixed_30_30"].get<double>(), fixed, 0.002);
  const Json& interval = summary["mean_wait_ci95_s"]["adaptive"];
  ASSERT_TRUE(interval.is_array());
  EXPECT_LT(interval[0].get<double>(), adaptive);
  EXPECT_GT(interval[1].get<double>(), adaptive);
  std::string verdict = summary["comparisons"]["best_fixed"]["verdict"];
  EXPECT_TRUE(verdict == "adaptive lower" || verdict == "fixed lower" ||
              verdict == "no clear difference")
      << verdict;
  Outcome text =
      crossing({"--simulate", "30m", "--traffic", "LO=9,NS=7", "--seed", "12", "--runs", "4"});
  EXPECT_NE(text.out.find("4 simulated runs"), std::string::npos) << text.out;
  EXPECT_NE(text.out.find("run by run"), std::string::npos) << text.out;
  EXPECT_NE(text.out.find(verdict), std::string::npos) << text.out;
}

// Light traffic on LO alone keeps level 3, whose plan is then the adaptive run exactly: no
// clear difference, whatever the seeds. Heavy traffic on LO: 40/20 far ahead of 30/30.
TEST_F(SimulateExecutable, TheVerdictsOfRunsAgainstTheFixedPlans) {
  Json same = Json::parse(
      crossing({"--simulate", "1h", "--traffic", "LO=10", "--seed", "3", "--runs", "3", "--json"})
          .out);
  EXPECT_EQ(same["comparisons"]["fixed_30_30"]["verdict"], "no clear difference");
  EXPECT_EQ(same["comparisons"]["fixed_30_30"]["difference_s"], 0);
  Json heavy = Json::parse(crossing({"--simulate", "2h", "--traffic", "LO=20,NS=4", "--seed", "3",
                                     "--runs", "3", "--json"})
                               .out);
  EXPECT_EQ(heavy["comparisons"]["fixed_30_30"]["verdict"], "adaptive lower");
}

const std::vector<std::string> smallSweep = {"--simulate", "20m", "--sweep", "LO=4..12/4,NS=3..9/3",
                                             "--runs",     "2",   "--seed",  "8"};

std::vector<std::string> with(std::vector<std::string> arguments,
                              const std::vector<std::string>& more) {
  arguments.insert(arguments.end(), more.begin(), more.end());
  return arguments;
}

TEST_F(SimulateExecutable, ASweepIsTheSameWhateverTheNumberOfThreads) {
  Outcome one = crossing(with(smallSweep, {"--json", "--threads", "1"}));
  ASSERT_EQ(one.status, 0) << one.err;
  for (const char* threads : {"3", "16"}) {
    Outcome many = crossing(with(smallSweep, {"--json", "--threads", threads}));
    EXPECT_EQ(many.out, one.out) << threads << " threads";
  }
  EXPECT_EQ(crossing(with(smallSweep, {"--json"})).out, one.out) << "a thread a core";
  Json sweep = Json::parse(one.out);
  ASSERT_EQ(sweep["cells"].size(), 9u);
  EXPECT_EQ(sweep["cells"][4]["lo"], 8);
  EXPECT_EQ(sweep["cells"][4]["ns"], 6);
}

// To a precision, each cell's runs are chosen from its pilot; the runs and the figures do not
// depend on the threads, and a cell within capacity stands on the runs after the pilot's.
TEST_F(SimulateExecutable, APreciseSweepChoosesEachCellsRunsWhateverTheThreads) {
  const std::vector<std::string> precise = {"--simulate", "1h", "--sweep",     "LO=4,NS=3..6/3",
                                            "--seed",     "8",  "--precision", "10%",
                                            "--runs",     "40", "--json"};
  Outcome one = crossing(with(precise, {"--threads", "1"}));
  ASSERT_EQ(one.status, 0) << one.err;
  EXPECT_EQ(crossing(with(precise, {"--threads", "5"})).out, one.out);
  Json sweep = Json::parse(one.out);
  EXPECT_EQ(sweep["sweep"]["precision"]["value"], 0.1);
  EXPECT_EQ(sweep["sweep"]["precision"]["pilot_runs"], 10);
  for (const Json& cell : sweep["cells"]) {
    EXPECT_GE(cell["runs"].get<int>(), 20) << cell["ns"];
    EXPECT_LE(cell["runs"].get<int>(), 40) << cell["ns"];
    double best = 0;
    for (const Json& plan : cell["fixed_plans"])
      if (plan["green_lo_s"] == cell["best_fixed_plan"]["green_lo_s"]) best = plan["mean_wait_s"];
    EXPECT_EQ(cell["precision_met"].get<bool>(),
              cell["against_best"]["half_width_s"].get<double>() <= 0.1 * best)
        << "met: within 10% of the best plan's mean wait";
  }
  Outcome runs = crossing({"--simulate", "1h", "--traffic", "LO=4,NS=3", "--seed", "8",
                           "--precision", "10%", "--runs", "40", "--json"});
  ASSERT_EQ(runs.status, 0) << runs.err;
  Json summary = Json::parse(runs.out);
  EXPECT_GE(summary["runs"].get<int>(), 20);
  EXPECT_NE(summary["run_seeds"][0].get<std::string>(), "8") << "the pilot's runs do not stand";
  EXPECT_EQ(summary["per_run"].size(), summary["runs"].get<size_t>());
  EXPECT_TRUE(summary["precision"]["met"].is_boolean());
}

// A day of changing demand: the summary gives its periods, Webster's plan for each and the
// same vehicles under those plans by time of day, the mean rates its Webster plan is for.
TEST_F(SimulateExecutable, TheCommuterDayAndADayFromAFile) {
  Outcome day = crossing({"--simulate", "24h", "--demand", "commuter", "--seed", "3", "--json"});
  ASSERT_EQ(day.status, 0) << day.err;
  Json summary = Json::parse(day.out);
  EXPECT_EQ(summary["demand"]["name"], "commuter");
  ASSERT_EQ(summary["demand"]["periods"].size(), 7u);
  EXPECT_EQ(summary["demand"]["periods"][2]["from_s"], 7 * 3600);
  EXPECT_GT(summary["demand"]["periods"][2]["webster_green_lo_s"].get<int>(),
            summary["demand"]["periods"][2]["webster_green_ns_s"].get<int>())
      << "the morning's plan favours road LO";
  EXPECT_NEAR(summary["roads"]["LO"]["vehicles_per_minute"].get<double>(), 6.875, 1e-3);
  EXPECT_TRUE(summary["comparisons"].contains("time_of_day"));
  EXPECT_LT(summary["time_of_day"]["mean_wait_s"].get<double>(),
            summary["webster_plan"]["mean_wait_s"].get<double>())
      << "plans by period beat one plan for the day's mean";
  const fs::path file = folder / "day.csv";
  std::ofstream(file) << "from,lo,ns\n0:00,4,4\n0:30,12,3\n";
  Outcome fromFile = crossing({"--simulate", "1h", "--demand", file.string(), "--seed", "3"});
  ASSERT_EQ(fromFile.status, 0) << fromFile.err;
  EXPECT_NE(fromFile.out.find("from  0:30  LO 12.0  NS  3.0"), std::string::npos) << fromFile.out;
  EXPECT_NE(fromFile.out.find("by period"), std::string::npos);
  // LO's 12 a minute from 0:30 is over the 25/35 and 20/40 plans' 11.1 and 8.1, not 30/30's 13.2.
  EXPECT_NE(fromFile.out.find("from  0:30  LO 12.0  NS  3.0 a minute  Webster 23 s / 7 s\n"
                              "             over the capacity of 25/35, 20/40\n"),
            std::string::npos)
      << fromFile.out;
  std::ofstream(file) << "0:00,4,4\n0:30,x,3\n";
  Outcome bad = crossing({"--simulate", "1h", "--demand", file.string()});
  EXPECT_EQ(bad.status, 2);
  EXPECT_NE(bad.err.find("line 2: not FROM,LO,NS"), std::string::npos) << bad.err;
}

std::vector<std::string> csvFields(const std::string& line);

// A warm-up is run and not counted: 10 min of warm-up and 20 of run are the same 30 min of the
// same vehicles as a run without warm-up, and count what that run's series has after 10 min.
TEST_F(SimulateExecutable, AWarmUpIsRunAndNotCounted) {
  const std::string series = (folder / "series.csv").string();
  Outcome whole = crossing({"--simulate", "30m", "--traffic", "LO=12,NS=8", "--seed", "4",
                            "--warm-up", "0", "--series", series});
  ASSERT_EQ(whole.status, 0) << whole.err;
  Outcome warmed = crossing({"--simulate", "20m", "--traffic", "LO=12,NS=8", "--seed", "4",
                             "--warm-up", "10m", "--json"});
  ASSERT_EQ(warmed.status, 0) << warmed.err;
  Json summary = Json::parse(warmed.out);
  EXPECT_EQ(summary["warm_up_s"], 600);
  EXPECT_EQ(summary["duration_s"], 1200);
  std::istringstream lines(readWholeFile(series));
  std::string line;
  std::getline(lines, line);  // time_s,queue_lo,queue_ns,arrivals_lo,arrivals_ns,...
  int64_t arrived[2] = {0, 0}, early[2] = {0, 0};
  while (std::getline(lines, line)) {
    std::vector<std::string> f = csvFields(line);
    int64_t* into = std::stod(f[0]) > 600 ? arrived : early;
    into[0] += std::stoll(f[3]);
    into[1] += std::stoll(f[4]);
  }
  ASSERT_GT(early[0], 50) << "the warm-up had traffic";
  EXPECT_EQ(summary["roads"]["LO"]["arrived"].get<int64_t>(), arrived[0]);
  EXPECT_EQ(summary["roads"]["NS"]["arrived"].get<int64_t>(), arrived[1]);
  EXPECT_NEAR(summary["roads"]["LO"]["green_s"].get<double>() +
                  summary["roads"]["NS"]["green_s"].get<double>(),
              1200, 0.01)
      << "green counted after the warm-up only";
  Json byDefault = Json::parse(
      crossing({"--simulate", "20m", "--traffic", "LO=12", "--seed", "4", "--json"}).out);
  EXPECT_EQ(byDefault["warm_up_s"], 900) << "the default warm-up, 15 min";
}

std::vector<std::string> csvFields(const std::string& line) {
  std::vector<std::string> fields;
  std::istringstream in(line);
  std::string field;
  while (std::getline(in, field, ',')) fields.push_back(field);
  return fields;
}

TEST_F(SimulateExecutable, ASweepsTableAndCsvAgreeCellByCell) {
  Outcome table = crossing(smallSweep);
  Outcome csv = crossing(with(smallSweep, {"--csv"}));
  ASSERT_EQ(table.status, 0) << table.err;
  ASSERT_EQ(csv.status, 0) << csv.err;
  std::istringstream tableLines(table.out), csvLines(csv.out);
  std::string line;
  std::string heading;  // the heading and the legend of the marks, wrapped
  while (std::getline(tableLines, line) && line.find("LO \\ NS") == std::string::npos)
    heading += line + " ";
  EXPECT_NE(heading.find("2 runs a cell"), std::string::npos) << heading;
  EXPECT_NE(heading.find("Against the best of the five levels' fixed plans"), std::string::npos)
      << "the first table, whose cells the CSV gives:\n"
      << heading;
  EXPECT_NE(line.find("LO \\ NS      3      6      9"), std::string::npos) << line;
  std::getline(csvLines, line);
  EXPECT_EQ(line.rfind("lo_per_minute,ns_per_minute,runs,", 0), 0u) << line;
  const std::vector<std::string> header = csvFields(line);
  const size_t cellColumn = std::find(header.begin(), header.end(), "cell") - header.begin();
  ASSERT_LT(cellColumn, header.size()) << line;
  for (const char* lo : {"4", "8", "12"}) {
    std::getline(tableLines, line);
    std::istringstream cells(line);
    std::string rate, cell;
    cells >> rate;
    EXPECT_EQ(rate, lo);
    for (int column = 0; column < 3; ++column) {
      cells >> cell;
      std::getline(csvLines, line);
      EXPECT_EQ(csvFields(line).at(cellColumn), cell) << line;
      EXPECT_EQ(line.rfind(std::string(lo) + ",", 0), 0u) << line;
    }
  }
}

TEST_F(SimulateExecutable, TheSharesOfASweepMergeIntoTheWholeSweep) {
  Outcome whole = crossing(with(smallSweep, {"--json"}));
  std::string shares;
  for (const char* share : {"2/3", "1/3", "3/3"}) {
    Outcome part = crossing(with(smallSweep, {"--json", "--cells", share}));
    ASSERT_EQ(part.status, 0) << part.err;
    EXPECT_EQ(Json::parse(part.out)["cells"].size(), 3u) << share;
    shares += part.out;
  }
  Outcome merged = crossing({"--merge", "--json"}, shares);
  ASSERT_EQ(merged.status, 0) << merged.err;
  EXPECT_EQ(merged.out, whole.out);
  EXPECT_EQ(crossing({"--merge"}, shares).out, crossing(smallSweep).out);
  Outcome missing = crossing({"--merge"}, shares.substr(0, shares.find("}\n{") + 2));
  EXPECT_EQ(missing.status, 2);
  EXPECT_NE(missing.err.find("is missing"), std::string::npos) << missing.err;
}

// Each refused with the options' error form and status 2, before anything runs.
TEST_F(SimulateExecutable, BadSweepsRunsAndSharesAreRefused) {
  struct Case {
    std::vector<std::string> arguments;
    const char* error;
  } cases[] = {
      {{"--sweep", "LO=2..10/2,NS=2..10/2"}, "--sweep: each cell is a simulated run"},
      {{"--simulate", "1h", "--sweep", "LO=10..2/2,NS=2..10/2"}, "an empty grid"},
      {{"--simulate", "1h", "--sweep", "LO=2..10/0,NS=2..10/2"}, "STEP must be above 0"},
      {{"--simulate", "1h", "--sweep", "LO=2..10/-1,NS=2..10/2"}, "STEP must be above 0"},
      {{"--simulate", "1h", "--sweep", "LO=2..70/2,NS=2..10/2"}, "invalid grid"},
      {{"--simulate", "1h", "--sweep", "LO=2..10/2"}, "both roads"},
      {{"--simulate", "1h", "--sweep", "LO=2..10,NS=2"}, "invalid grid"},
      {{"--simulate", "1h", "--sweep", "LO=0..60/0.01,NS=0..60/0.01"}, "more than 10000"},
      {{"--simulate", "1s", "--sweep", "LO=0..60/0.7,NS=0..60/0.7", "--runs", "1000"},
       "--sweep: 7396000 runs in all (--runs 1000 a cell), more than 100000"},
      {{"--simulate", "1s", "--sweep", "LO=0..60/0.7,NS=0..60/0.7", "--precision", "1%", "--seed",
        "1"},
       "--sweep: 1479200 runs in all (--runs 200 a cell), more than 100000"},
      {{"--simulate", "1h", "--sweep", "LO=2,NS=2", "--cells", "4/3"}, "invalid share '4/3'"},
      {{"--simulate", "1h", "--sweep", "LO=2,NS=2", "--cells", "0/3"}, "invalid share '0/3'"},
      {{"--simulate", "1h", "--sweep", "LO=2,NS=2", "--cells", "1/0"}, "invalid share '1/0'"},
      {{"--simulate", "1h", "--traffic", "LO=2", "--cells", "1/2"}, "--cells: a share"},
      {{"--simulate", "1h", "--sweep", "LO=2,NS=2", "--traffic", "LO=3"}, "--sweep sets"},
      {{"--simulate", "1h", "--traffic", "LO=2", "--runs", "0"}, "invalid number of runs '0'"},
      {{"--traffic", "LO=2", "--runs", "3"}, "--runs: repeats --simulate"},
      {{"--simulate", "1h", "--traffic", "LO=2", "--csv"}, "--csv: only the table of --sweep"},
      {{"--simulate", "1h", "--traffic", "LO=2", "--threads", "2"}, "--threads: only for"},
      {{"--simulate", "1h", "--traffic", "LO=2", "--runs", "2", "--trace", "t.csv"},
       "--trace follows one run"},
      {{"--simulate", "1h", "--traffic", "LO=2", "--runs", "2", "--series", "s.csv"},
       "--series follows one run"},
      {{"--series", "s.csv"}, "--series: follows --simulate"},
      {{"--simulate", "1h", "--series-step", "30s"}, "--series-step: only with --series"},
      {{"--merge", "--simulate", "1h"}, "--merge reads the shares' JSON"},
      {{"--merge", "--threads", "3"}, "--merge reads the shares' JSON"},
      {{"--merge", "--seed", "3"}, "--merge reads the shares' JSON"},
      {{"--merge", "--red-runners", "0.1"}, "--merge reads the shares' JSON"},
      {{"--traffic", "LO=2", "--precision", "5%"}, "--precision: chooses the runs of --simulate"},
      {{"--simulate", "1h", "--traffic", "LO=2", "--precision", "5"}, "invalid precision '5'"},
      {{"--simulate", "1h", "--traffic", "LO=2", "--precision", "60%"}, "invalid precision"},
      {{"--simulate", "1h", "--traffic", "LO=2", "--precision", "0s"}, "invalid precision"},
      {{"--simulate", "1h", "--traffic", "LO=2", "--lost-time", "11"}, "invalid lost time"},
      {{"--simulate", "1h", "--traffic", "LO=2", "--demand", "commuter"},
       "--demand gives the rates through the day"},
      {{"--simulate", "1h", "--sweep", "LO=2,NS=2", "--demand", "commuter"},
       "--demand gives the rates through the day"},
      {{"--simulate", "1h", "--demand", "/nonexistent/day.csv"}, "cannot read it"},
      {{"--simulate", "1h", "--sweep", "LO=2,NS=2", "--json", "--csv"}, "--json and --csv"},
  };
  for (const Case& c : cases) {
    Outcome run = crossing(c.arguments);
    std::string line;
    for (const std::string& a : c.arguments) line += " " + a;
    EXPECT_EQ(run.status, 2) << line;
    EXPECT_EQ(run.out, "") << line;
    EXPECT_NE(run.err.find(c.error), std::string::npos) << line << ": " << run.err;
    EXPECT_NE(run.err.find("Try 'crossing --help'"), std::string::npos) << line;
  }
}

#if defined(__SANITIZE_ADDRESS__)
constexpr long long smallSweepBytes = 0;  // AddressSanitizer's shadow takes the address space
#else
constexpr long long smallSweepBytes = 256ll << 20;  // address space enough for a small sweep
#endif

// A grid's cells are counted from its bounds and step, never listed first: a tiny step is
// refused at once, in the address space of a small sweep (a list of its rates would take
// gigabytes, or more than there is), and so is a share of such a grid read by --merge.
TEST_F(SimulateExecutable, GridsOfTinyStepsAreRefusedBeforeTheyTakeMemory) {
  struct Case {
    const char* step;
    const char* cells;
  } cases[] = {
      {"1e-300", "6e+301 cells, more than 10000"},
      {"1e-8", "6000000001 cells, more than 10000"},
      {"1e-6", "60000001 cells, more than 10000"},
  };
  Outcome small = crossing(
      {"--simulate", "10s", "--sweep", "LO=0..60/30,NS=4", "--seed", "1", "--runs", "1", "--json"},
      "", smallSweepBytes);
  ASSERT_EQ(small.status, 0) << "a small sweep in that space: " << small.err;
  for (const Case& c : cases) {
    std::string grid = std::string("LO=0..60/") + c.step + ",NS=4";
    Outcome run = crossing({"--simulate", "1h", "--sweep", grid}, "", smallSweepBytes);
    EXPECT_EQ(run.status, 2) << grid << ": " << run.err;
    EXPECT_NE(run.err.find(std::string("(") + c.cells + ")"), std::string::npos)
        << grid << ": " << run.err;
    Json share = Json::parse(small.out);
    share["sweep"]["lo"]["step"] = std::stod(c.step);
    Outcome merged = crossing({"--merge"}, share.dump(), smallSweepBytes);
    EXPECT_EQ(merged.status, 2) << grid << ": " << merged.err;
    EXPECT_NE(merged.err.find(std::string("standard input, share 1: ") + c.cells),
              std::string::npos)
        << grid << ": " << merged.err;
  }
}

// The pictures' script refuses a folder it cannot write in before anything runs, rather than
// let gnuplot write the pictures' bytes to the terminal.
TEST_F(SimulateExecutable, TheLabPicturesScriptRefusesAFolderThatIsNotThere) {
  const std::string file = (folder / "a-file").string();
  std::ofstream(file) << "not a folder\n";
  for (const std::string& folder : {(this->folder / "not-there").string(), file}) {
    ProgramLaunch launch;
    launch.command = {LAB_PICTURES_SCRIPT, CROSSING_EXECUTABLE, folder};
    ProgramRun run = launchProgram(launch);
    EXPECT_EQ(run.exitStatus, 2) << folder;
    EXPECT_EQ(run.out, "") << folder;
    EXPECT_EQ(run.err,
              "lab-pictures: " + folder + ": no such folder, or not writable; make it first\n");
  }
}

// The series of a run adds up to its summary: arrivals, departures and green time over the
// rows, the queue of the last row and the vehicles waiting at the end.
TEST_F(SimulateExecutable, TheSeriesOfARunAddsUpToItsSummary) {
  std::string series = (folder / "series.csv").string();
  Outcome run = crossing({"--simulate", "1h30m", "--traffic", "LO=12,NS=8", "--seed", "5", "--json",
                          "--series", series, "--series-step", "2m", "--warm-up", "0"});
  ASSERT_EQ(run.status, 0) << run.err;
  Json summary = Json::parse(run.out);
  std::istringstream lines(readWholeFile(series));
  std::string line;
  std::getline(lines, line);
  EXPECT_EQ(line,
            "time_s,queue_lo,queue_ns,arrivals_lo,arrivals_ns,departures_lo,departures_ns,level,"
            "green_lo_s,green_ns_s");
  int rows = 0;
  double last[10] = {}, sums[10] = {};
  while (std::getline(lines, line)) {
    std::istringstream fields(line);
    std::string field;
    for (int i = 0; i < 10 && std::getline(fields, field, ','); ++i) {
      last[i] = std::stod(field);
      sums[i] += last[i];
    }
    EXPECT_GE(last[7], 1) << line;
    EXPECT_LE(last[7], 5) << line;
    EXPECT_NEAR(last[8] + last[9], 120, 0.002) << line;
    ++rows;
  }
  EXPECT_EQ(rows, 45);
  EXPECT_EQ(last[0], 5400);
  const char* roads[] = {"LO", "NS"};
  for (int road = 0; road < 2; ++road) {
    const Json& r = summary["roads"][roads[road]];
    EXPECT_EQ(sums[3 + road], r["arrived"].get<double>()) << roads[road];
    EXPECT_EQ(sums[5 + road], r["arrived"].get<double>() - r["waiting_at_end"].get<double>())
        << roads[road];
    EXPECT_EQ(last[1 + road], r["waiting_at_end"].get<double>()) << roads[road];
    EXPECT_NEAR(sums[8 + road], r["green_s"].get<double>(), 0.05) << roads[road];
  }
}

}  // namespace
