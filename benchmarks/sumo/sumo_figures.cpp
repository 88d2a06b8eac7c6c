// Figures of the lab on SUMO's default crossing at 14 vehicles a minute on each road:
//  - one step of SUMO with the board's reads and writes (the light switched every 30 s, the
//    status register read ten times a step), against SUMO's step alone;
//  - 8 hours of the program on SUMO in one process (one core), whole, and its seven anchors'
//    share of it (SUMO's five static programs, Webster's and its actuated program); the same
//    run of the executable, which runs the anchors in processes of their own;
//  - a 5 × 5 sweep on SUMO, 8 hours a cell and 5 runs, on all cores (the executable's own
//    processes: some minutes);
//  - crossing's start-up (--version) with no SUMO asked for, and against another executable
//    given as the first argument (an earlier build).
// Prints and asserts nothing.
#include <stdio.h>
#include <sys/wait.h>

#include <algorithm>
#include <chrono>
#include <vector>

#include "benchmarks/crossing/timed_run.h"
#include "realmode/board_protocol.h"
#include "realmode/host/devices/simulated_board.h"
#include "realmode/host/lab/parallel_runs.h"
#include "realmode/host/lab/simulated_run.h"
#include "realmode/host/lab/sumo_anchors.h"
#include "realmode/host/lab/sumo_board.h"
#include "realmode/host/lab/sumo_library.h"
#include "realmode/host/rig/crossing_lab_program.h"
#include "realmode/host/text/host_facts.h"
#include "realmode/parallel_ports.h"

namespace {
using Clock = std::chrono::steady_clock;
constexpr double rate = 14;
constexpr int64_t hour = secondsPerHour * microsecondsPerSecond;

double since(Clock::time_point start) {
  return std::chrono::duration<double>(Clock::now() - start).count();
}

// Microseconds a step over `hours` of traffic, through the board or SUMO's step alone.
double stepCost(bool throughBoard, int hours) {
  std::string error;
  auto crossing = openSumo(defaultSumoScenario(sumoStepSeconds, 1), error);
  if (!crossing) {
    fprintf(stderr, "sumo_figures: %s\n", error.c_str());
    return 0;
  }
  PoissonArrivals lo(rate, 0, 1, trafficLO), ns(rate, 0, 1, trafficNS);
  SumoTraffic traffic(*crossing, lo, ns);
  int64_t now = 0;
  SimulatedBoard board([&] { return now; });
  SumoBoard sumoBoard(board, traffic, [&] { return now; });
  const int64_t step = llround(sumoStepSeconds * microsecondsPerSecond);
  const int64_t steps = hours * hour / step;
  auto start = Clock::now();
  if (!throughBoard) {
    traffic.start(0);
    crossing->setGreen(true, false);
  }
  for (int64_t i = 0; i < steps; ++i, now += step) {
    if (i % 300 == 0) {
      const bool lo = (i / 300) % 2 == 0;
      if (throughBoard)
        sumoBoard.write(board::dataRegister, lo ? board::lampLOOpen : board::lampNSOpen);
      else
        crossing->setGreen(lo, !lo);
    }
    if (throughBoard)
      for (int read = 0; read < 10; ++read) sumoBoard.read(board::statusRegister);
    else
      traffic.advanceTo(now);
  }
  return since(start) * 1e6 / double(steps);
}

double programRunSeconds(int64_t duration, double& anchorsSeconds) {
  RunRequest request{crossingLabProgram(), TrafficOptions{}, parallel_ports::lpt1, duration, 1};
  request.traffic.on = true;
  request.traffic.model = TrafficModel::sumo;
  request.traffic.vehiclesPerMinute[trafficLO] = request.traffic.vehiclesPerMinute[trafficNS] =
      rate;
  auto start = Clock::now();
  TrafficSummary summary;
  std::string error;
  if (!simulateOnce(request, summary, error)) fprintf(stderr, "sumo_figures: %s\n", error.c_str());
  const double whole = since(start);
  // The anchors again on their own, as the summary ran them.
  const SumoScenario scenario = defaultSumoScenario(sumoStepSeconds, 1);
  start = Clock::now();
  std::vector<SumoProgram> programs;
  for (const SignalPlan& plan : request.program.levelPlans)
    programs.push_back(staticProgramOf(plan, timingFrom(0)));
  programs.push_back(staticProgramOf(summary.websterPlan, timingFrom(0)));
  programs.push_back(actuatedProgram());
  for (const SumoProgram& program : programs) {
    SumoAnchor anchor;
    if (!runSumoAnchor(scenario, program, request.traffic.vehiclesPerMinute, 1, duration, anchor,
                       error))
      fprintf(stderr, "sumo_figures: %s\n", error.c_str());
  }
  anchorsSeconds = since(start);
  return whole;
}

double medianStartup(const char* executable, int runs) {
  std::vector<double> seconds;
  for (int i = 0; i < runs; ++i) {
    auto start = Clock::now();
    pid_t pid = fork();
    if (pid == 0) {
      int null = open("/dev/null", O_RDWR);
      dup2(null, 1);
      execl(executable, executable, "--version", nullptr);
      _exit(127);
    }
    int status;
    waitpid(pid, &status, 0);
    seconds.push_back(since(start));
  }
  std::sort(seconds.begin(), seconds.end());
  return seconds[seconds.size() / 2];
}
}  // namespace

int main(int argc, char** argv) {
  printf("SUMO's default crossing, %g vehicles a minute on each road, a step of %g s\n", rate,
         sumoStepSeconds);
  printf("  a step with the board's reads and writes  %.1f µs\n", stepCost(true, 2));
  printf("  a step of SUMO alone (light set)          %.1f µs\n", stepCost(false, 2));
  double anchors = 0;
  const double whole = programRunSeconds(8 * hour, anchors);
  printf(
      "  8 h of the program on SUMO, one process   %.1f s in all: the program's run %.1f s, "
      "its 7 anchors %.1f s\n",
      whole, whole - anchors, anchors);
  auto start = Clock::now();
  TimedRun alone =
      timedRun({"--simulate", "8h", "--model", "sumo", "--traffic", "LO=14,NS=14", "--seed", "1"});
  if (!WIFEXITED(alone.status) || WEXITSTATUS(alone.status) != 0)
    fprintf(stderr, "sumo_figures: the run ended with status %d\n", alone.status);
  printf("  the same run of the executable, its anchors on other cores  %.1f s\n", since(start));
  start = Clock::now();
  TimedRun sweep = timedRun({"--simulate", "8h", "--model", "sumo", "--sweep",
                             "LO=2..14/3,NS=2..14/3", "--runs", "5", "--seed", "1"});
  const double sweepSeconds = since(start);
  if (!WIFEXITED(sweep.status) || WEXITSTATUS(sweep.status) != 0)
    fprintf(stderr, "sumo_figures: the sweep ended with status %d\n", sweep.status);
  printf("  a 5 x 5 sweep on SUMO, 8 h a cell, 5 runs, %d cores  %.1f s\n", allCores(),
         sweepSeconds);
  const double startup = medianStartup(CROSSING_EXECUTABLE, 200);
  printf("  crossing --version, median of 200         %.2f ms\n", startup * 1e3);
  if (argc > 1)
    printf("  %s --version, median of 200  %.2f ms\n", argv[1], medianStartup(argv[1], 200) * 1e3);
  return 0;
}
