// The program on SUMO's default crossing for 10 minutes of virtual time: the light that SUMO
// records follows the program's writes, the program counts the vehicles that SUMO passes on
// green and stamps those that enter on red, a seed repeats the run, and SUMO's own 30 s / 30 s
// program waits as the delay formula allows.
#include <gtest/gtest.h>
#include <math.h>

#include <array>
#include <fstream>
#include <map>
#include <regex>
#include <sstream>

#include "realmode/board_protocol.h"
#include "realmode/host/lab/simulated_run.h"
#include "realmode/host/lab/sumo_traffic.h"
#include "realmode/host/rig/crossing_devices.h"
#include "realmode/host/rig/run_requests.h"
#include "realmode/host/text/host_facts.h"
#include "tests/sumo/trace_writes.h"
#include "tests/support/scratch_folder.h"

namespace {

constexpr int64_t tenMinutes = 10 * 60 * microsecondsPerSecond;

std::string contentsOf(const std::string& path) {
  std::ifstream in(path);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// A run's files in a folder of its own.
struct RunFiles {
  ScratchFolder folder;
  std::string trace() const { return folder.path() / "trace.csv"; }
  std::string lights() const { return folder.path() / "lights.xml"; }
  std::string recorder() const { return folder.path() / "record.add.xml"; }
};

RunFiles filesFor(const char* name) {
  RunFiles files{ScratchFolder(std::string("sumo_run_") + name)};
  std::ofstream(files.recorder()) << "<additional><timedEvent type=\"SaveTLSStates\" source=\"C\" "
                                     "dest=\""
                                  << files.lights() << "\"/></additional>\n";
  return files;
}

constexpr int64_t seriesStep = 10 * microsecondsPerSecond;

struct RunOnSumo {
  SimulatedRun result;
  std::string summary;
  int64_t startedAt;
  std::string series;  // a row each seriesStep
  // SUMO's queue of each road at the end of each series step, as the traffic said then.
  std::vector<std::array<size_t, trafficRoads>> queuesAtRowEnds;
};

RunOnSumo runOnSumo(const RunFiles& files, double lo, double ns, uint64_t seed) {
  PcSetup setup;
  setup.traffic.model = TrafficModel::sumo;
  setup.traffic.on = true;
  setup.traffic.vehiclesPerMinute[trafficLO] = lo;
  setup.traffic.vehiclesPerMinute[trafficNS] = ns;
  LabRequest lab;
  lab.simulateMicroseconds = tenMinutes;
  setup.traceFile = files.trace();
  setup.traffic.sumoAdditionals = {files.recorder()};
  VirtualClock clock = simulationClock();
  CrossingDevices devices;
  std::string error;
  EXPECT_TRUE(devices.open(
      setup, lab.simulateMicroseconds, seed, [&] { return clock.elapsed(); }, error))
      << error;
  SumoTraffic& traffic = *devices.boardTraffic().sumoTraffic();
  RunOnSumo run;
  // Counted by the test: the n-th step ends n steps after the start.
  const int64_t stepsARow = llround(secondsOf(seriesStep) / sumoStepSeconds);
  int64_t steps = 0;
  traffic.onStep([&](int64_t) {
    if (++steps % stepsARow == 0)
      run.queuesAtRowEnds.push_back(
          {traffic.queueLength(trafficLO), traffic.queueLength(trafficNS)});
  });
  run.result = runSimulatedWithSeries(runRequest(setup, lab, seed), devices.boardTraffic(),
                                      devices.attacher(), clock, seriesStep, run.series);
  run.startedAt = traffic.startedAt();
  run.summary = summaryJson(run.result.summary);
  return run;
}

class SumoRun : public testing::Test {
 protected:
  static void SetUpTestSuite() {
    files_ = new RunFiles(filesFor("first"));
    run_ = new RunOnSumo(runOnSumo(*files_, 10, 5, 11));
  }
  static void TearDownTestSuite() {
    delete run_;
    delete files_;
  }
  static RunFiles* files_;
  static RunOnSumo* run_;
};
RunFiles* SumoRun::files_ = nullptr;
RunOnSumo* SumoRun::run_ = nullptr;

// SUMO's state string for the lamps: link 0 is road NS's, link 1 road LO's.
std::string stateOf(unsigned lamps) {
  return std::string(1, (lamps & board::lampNSOpen) ? 'G' : 'r') +
         std::string(1, (lamps & board::lampLOOpen) ? 'G' : 'r');
}

TEST_F(SumoRun, TheLightSumoRecordsFollowsTheProgramsWrites) {
  const auto writes = dataWritesOf(files_->trace());
  ASSERT_GT(writes.size(), 10u);
  const std::regex record("<tlsState time=\"([0-9.]+)\"[^>]* state=\"([rGgy]+)\"");
  const std::string lights = contentsOf(files_->lights());
  int compared = 0, changes = 0;
  std::string last;
  for (auto m = std::sregex_iterator(lights.begin(), lights.end(), record);
       m != std::sregex_iterator(); ++m) {
    // SUMO records at t the light of its step from t, which holds the program's last write
    // before the step's end: a write takes effect from the step that holds its instant.
    const double t = std::stod((*m)[1]);
    const double stepEnd = secondsOf(run_->startedAt) + t + sumoStepSeconds;
    unsigned lamps = 0;
    for (const auto& [at, value] : writes)
      if (at < stepEnd - 1e-6) lamps = value;
    EXPECT_EQ((*m)[2].str(), stateOf(lamps)) << "at " << t << " s of SUMO";
    changes += (*m)[2].str() != last;
    last = (*m)[2].str();
    ++compared;
  }
  EXPECT_GT(compared, 0.8 * 600 / sumoStepSeconds);  // most of ten minutes' steps
  EXPECT_GE(changes, 19);                            // ten minutes of 30 s greens and the first
}

TEST_F(SumoRun, TheProgramCountsSumosPassingsOnGreenAndStampsItsEntriesOnRed) {
  const TrafficSummary& s = run_->result.summary;
  ASSERT_TRUE(s.sumo);
  for (TrafficRoad road : allRoads) {
    const RoadSummary& r = s.roads[road];
    EXPECT_GT(r.traffic.passed, 20) << trafficRoadNames[road];
    EXPECT_EQ(r.counted, r.traffic.passed - r.traffic.redRunners) << trafficRoadNames[road];
    EXPECT_EQ(r.infractions, s.sumoFigures.roads[road].enteredOnRed) << trafficRoadNames[road];
  }
}

// The series' rows, their columns by name.
std::vector<std::map<std::string, double>> rowsOf(const std::string& csv) {
  std::istringstream lines(csv);
  std::string line, cell;
  std::getline(lines, line);
  std::vector<std::string> names;
  for (std::istringstream header(line); std::getline(header, cell, ',');) names.push_back(cell);
  std::vector<std::map<std::string, double>> rows;
  while (std::getline(lines, line)) {
    std::istringstream cells(line);
    auto& row = rows.emplace_back();
    for (const std::string& name : names)
      if (std::getline(cells, cell, ',')) row[name] = std::stod(cell);
  }
  return rows;
}

TEST_F(SumoRun, TheSeriesCountsSumosVehiclesAndHoldsItsQueues) {
  const auto rows = rowsOf(run_->series);
  ASSERT_EQ(rows.size(), size_t(tenMinutes / seriesStep));
  EXPECT_EQ(rows.back().at("time_s"), secondsOf(tenMinutes));
  const TrafficSummary& s = run_->result.summary;
  const char* arrivals[trafficRoads] = {"arrivals_lo", "arrivals_ns"};
  const char* departures[trafficRoads] = {"departures_lo", "departures_ns"};
  const char* queues[trafficRoads] = {"queue_lo", "queue_ns"};
  ASSERT_EQ(run_->queuesAtRowEnds.size(), rows.size());
  for (TrafficRoad road : allRoads) {
    double arrived = 0, departed = 0;
    int standing = 0;
    for (size_t i = 0; i < rows.size(); ++i) {
      arrived += rows[i].at(arrivals[road]);
      departed += rows[i].at(departures[road]);
      EXPECT_EQ(rows[i].at(queues[road]), double(run_->queuesAtRowEnds[i][road]))
          << trafficRoadNames[road] << " at " << rows[i].at("time_s") << " s";
      standing += rows[i].at(queues[road]) > 0;
    }
    const RoadSummary& r = s.roads[road];
    // Over the stop line: the vehicles the program counted on green and those it stamped on red.
    EXPECT_EQ(departed, double(r.counted + r.infractions)) << trafficRoadNames[road];
    // Into the network: those that asked, but those still waiting to enter.
    EXPECT_EQ(arrived, double(r.traffic.arrived - s.sumoFigures.roads[road].waitingToEnterAtEnd))
        << trafficRoadNames[road];
    EXPECT_GT(standing, 3) << trafficRoadNames[road];
  }
}

TEST_F(SumoRun, OneSeedGivesTheSameTraceAndSummaryTwice) {
  RunFiles again = filesFor("again");
  RunOnSumo second = runOnSumo(again, 10, 5, 11);
  EXPECT_EQ(second.summary, run_->summary);
  EXPECT_EQ(second.series, run_->series);
  EXPECT_EQ(contentsOf(again.trace()), contentsOf(files_->trace()));
  EXPECT_EQ(contentsOf(again.lights()).substr(contentsOf(again.lights()).find("<tlsStates")),
            contentsOf(files_->lights()).substr(contentsOf(files_->lights()).find("<tlsStates")));
}

// Webster's delay of a vehicle (uniform and random parts) at a fixed light: cycle and green in
// seconds, flows in vehicles a second, SUMO's saturation flow on this crossing.
double websterDelay(double cycle, double green, double flow) {
  const double saturation = 1 / sumoSaturationHeadwaySeconds, share = green / cycle,
               x = flow / (share * saturation);
  return cycle * (1 - share) * (1 - share) / (2 * (1 - share * x)) + x * x / (2 * flow * (1 - x));
}

TEST_F(SumoRun, SumosStaticThirtyThirtyWaitsAsTheDelayFormulaAllows) {
  const TrafficSummary& s = run_->result.summary;
  const PerRoad<RoadTally>& plan = s.fixedPlans[fixedPlan3030];
  const SumoFigures& f = s.sumoPlanFigures[fixedPlan3030];
  const double green = 29.66, flows[trafficRoads] = {10 / 60.0, 5 / 60.0};
  double expected = 0, delay = 0;
  int64_t passed = 0;
  for (TrafficRoad road : allRoads) {
    expected += flows[road] * websterDelay(2 * green, green, flows[road]);
    delay += secondsOf(f.roads[road].totalDelayMicroseconds);
    passed += plan[road].passed;
  }
  expected /= flows[trafficLO] + flows[trafficNS];
  ASSERT_GT(passed, 100);
  delay /= double(passed);
  // Ten minutes hold about 140 vehicles: the delay within 40% of the formula's, and the time
  // standing still (SUMO's wait) a part of it.
  EXPECT_GT(delay, 0.6 * expected);
  EXPECT_LT(delay, 1.4 * expected);
  const double wait = meanWaitSeconds(plan[trafficLO], plan[trafficNS]);
  EXPECT_GT(wait, 0.3 * delay);
  EXPECT_LT(wait, delay);
}
}  // namespace
