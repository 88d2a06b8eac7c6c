// The trace of one short scripted run, in both formats: the CSV rows tell the run's story
// (lamps, sensors, keys, the end), and the VCD, read back by sigrok, shows the lamp and sensor
// lines with the right values at chosen instants.
#include <gtest/gtest.h>
#include <stdio.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "realmode/host/lab/port_trace.h"
#include "tests/crossing/crossing_scenario.h"
#include "tests/support/program_launch.h"
#include "tests/support/scratch_folder.h"

namespace {

namespace fs = std::filesystem;

// Start a run, a key vehicle on closed road NS (an infraction), a sensor vehicle on open road
// LO, then road NS's phase from about 30 s, the quit in it, and menu choice 3.
const Scenario shortRun = {
    .keys = {{0, "1"}, {seconds(2), "s"}, {seconds(40), "q"}, {seconds(41), "3"}},
    .sensors = {{seconds(5), 1}, {seconds(5) + milliseconds(500), 0}},
};

struct TracedRun {
  RunResult result;
  std::string file;
};

TracedRun runTraced(const fs::path& path) {
  ScriptedMachine machine(shortRun.date, shortRun.time, microsecondsPerCall);
  std::string error;
  auto trace = PortTrace::open(path, error, {[&machine] { return machine.clock().elapsed(); }, {}});
  EXPECT_NE(trace, nullptr) << error;
  machine.traceBoards(*trace);
  schedule(machine, shortRun);
  RunResult result = machine.run(shortRun.limit);
  trace.reset();  // the program has ended: the last row
  std::ifstream in(path);
  std::stringstream text;
  text << in.rdbuf();
  return {std::move(result), text.str()};
}

class TraceOfARun : public ::testing::Test {
 protected:
  ScratchFolder scratch{"trace_run_test"};
  const fs::path& folder = scratch.path();
};

std::vector<std::string> fields(const std::string& line) {
  std::vector<std::string> parts;
  std::stringstream in(line);
  for (std::string part; std::getline(in, part, ',');) parts.push_back(part);
  return parts;
}

double secondsOf(const std::string& field) { return std::stod(field); }

TEST_F(TraceOfARun, CsvRowsTellTheLampsSensorsKeysAndTheEnd) {
  TracedRun run = runTraced(folder / "run.csv");
  ASSERT_EQ(run.result.ending, Ending::terminated);

  // register, value, ns_open, lo_open, infraction, sensors; and the window of its time.
  struct Row {
    const char* registerName;
    const char* value;
    const char* state;
    double from, to;
  } const expected[] = {
      {"data", "0x02", "0,1,0,0", 0, 0.1},    // the run's first pattern
      {"data", "0x02", "0,1,0,0", 0, 0.1},    // its first phase: road LO
      {"status", "0x00", "0,1,0,0", 0, 0.1},  // the first sensor read
      {"key", "0x73", "0,1,0,0", 2, 2.1},     // s: a vehicle on road NS, which is closed
      {"data", "0x06", "0,1,1,0", 2, 2.1},    // the infraction
      {"status", "0x10", "0,1,1,1", 5, 5.1},  // a vehicle on road LO's sensor
      {"status", "0x00", "0,1,1,0", 5.5, 5.6},
      {"data", "0x01", "1,0,0,0", 29, 31},  // road NS's phase
      {"key", "0x71", "1,0,0,0", 40, 41},   // the quit
  };
  std::stringstream lines(run.file);
  std::string line;
  std::getline(lines, line);
  EXPECT_EQ(line, "time_s,register,address,value,meaning,ns_open,lo_open,infraction,sensors");
  for (const Row& row : expected) {
    ASSERT_TRUE(std::getline(lines, line)) << "missing the " << row.registerName << " row";
    std::vector<std::string> f = fields(line);
    ASSERT_EQ(f.size(), 9u) << line;
    EXPECT_EQ(f[1], row.registerName) << line;
    EXPECT_EQ(f[3], row.value) << line;
    EXPECT_EQ(f[5] + "," + f[6] + "," + f[7] + "," + f[8], row.state) << line;
    EXPECT_GE(secondsOf(f[0]), row.from) << line;
    EXPECT_LE(secondsOf(f[0]), row.to) << line;
  }
  ASSERT_TRUE(std::getline(lines, line));
  std::vector<std::string> last = fields(line);
  ASSERT_EQ(last.size(), 9u) << line;
  EXPECT_EQ(last[1], "end") << "the program's end closes the last phase: " << line;
  EXPECT_EQ(std::llround(secondsOf(last[0]) * 1e6), run.result.endedAt) << line;
  EXPECT_EQ(last[5] + last[6] + last[7], "100") << "the lamps keep their last pattern";
  EXPECT_FALSE(std::getline(lines, line)) << "nothing after the end: " << line;
}

// sigrok's samples of the VCD, one a millisecond, by channel name.
std::map<std::string, std::string> samplesBySigrok(const fs::path& vcd) {
  ProgramLaunch sigrok;
  sigrok.command = {SIGROK_CLI, "-I", "vcd:downsample=1000", "-i", vcd.string(), "-O", "csv"};
  sigrok.errors = Errors::withOutput;
  const std::string output = launchProgram(sigrok).out;

  std::vector<std::string> names;
  std::map<std::string, std::string> samples;
  std::stringstream lines(output);
  const std::string channelsLine = "; Channels (";
  for (std::string line; std::getline(lines, line);) {
    if (line.rfind(channelsLine, 0) == 0) {
      std::stringstream list(line.substr(line.find("): ") + 3));
      for (std::string name; std::getline(list, name, ',');)
        names.push_back(name.substr(name.find_first_not_of(' ')));
    } else if (!line.empty() && line.find_first_not_of("01,") == std::string::npos) {
      std::vector<std::string> values = fields(line);
      for (size_t i = 0; i < values.size() && i < names.size(); ++i) samples[names[i]] += values[i];
    }
  }
  EXPECT_FALSE(samples.empty()) << "sigrok-cli on " << vcd << ":\n" << output.substr(0, 2000);
  return samples;
}

TEST_F(TraceOfARun, SigrokReadsTheVcdWithTheLampAndSensorLinesAtTheirValues) {
  if (std::string(SIGROK_CLI).empty()) GTEST_SKIP() << "sigrok-cli is not installed";
  TracedRun run = runTraced(folder / "run.vcd");
  ASSERT_EQ(run.result.ending, Ending::terminated);
  std::map<std::string, std::string> samples = samplesBySigrok(folder / "run.vcd");

  struct Instant {
    int ms;
    const char* lines;  // d0_ns_open, d1_lo_open, d2_infraction, sensor0_select, sensor1_paper_end
  } const instants[] = {
      {1000, "01000"},                     // road LO open
      {3000, "01100"},                     // the infraction of the key vehicle on road NS
      {5200, "01110"},                     // a vehicle on road LO's sensor: value 1
      {6000, "01100"},  {35000, "10000"},  // road NS's phase ends the infraction
      {40900, "10000"},                    // after the quit the lamps keep their pattern
  };
  const char* names[] = {"d0_ns_open", "d1_lo_open", "d2_infraction", "sensor0_select",
                         "sensor1_paper_end"};
  for (const Instant& at : instants) {
    std::string seen;
    for (const char* name : names) {
      const std::string& line = samples[name];
      ASSERT_GT(line.size(), size_t(at.ms)) << name << " ends before " << at.ms << " ms";
      seen += line[at.ms];
    }
    EXPECT_EQ(seen, at.lines) << "at " << at.ms << " ms";
  }
  EXPECT_GE(samples["d0_ns_open"].size() + 1, size_t(run.result.endedAt / 1000))
      << "the samples reach the end of the program";
}

}  // namespace
