// A run whose SUMO crossing cannot open is not made: simulateOnce says why, and a run in a
// process of its own (--runs, --sweep) brings that reason back to its caller, said once,
// instead of running on with no traffic.
#include <gtest/gtest.h>

#include "realmode/host/lab/parallel_runs.h"
#include "realmode/host/lab/simulated_run.h"
#include "realmode/host/rig/crossing_lab_program.h"
#include "realmode/host/text/host_facts.h"
#include "realmode/parallel_ports.h"
#include "tests/support/scratch_folder.h"

namespace {

RunRequest onSumoCrossing(const std::string& crossingFile) {
  RunRequest request{crossingLabProgram(), TrafficOptions{}, parallel_ports::lpt1,
                     60 * microsecondsPerSecond, 1};
  request.traffic.on = true;
  request.traffic.model = TrafficModel::sumo;
  request.traffic.vehiclesPerMinute[trafficLO] = 5;
  request.traffic.sumoCrossing = crossingFile;
  return request;
}

TEST(SumoFailedRun, ARunWhoseCrossingCannotOpenIsNotMadeAndSaysWhy) {
  ScratchFolder folder("sumo_failed_run");
  const std::string noLight = folder.path() / "no_light.txt";
  writeFile(noLight, "network = " SUMO_FOLDER "/crossing.net.xml\nadditional = " SUMO_FOLDER
                     "/crossing.det.xml\nlight = X\n");
  const struct {
    const char* what;
    std::string crossingFile;
    const char* said;
  } cases[] = {
      {"an unreadable crossing", folder.path() / "absent.txt", "cannot read the SUMO crossing"},
      {"no such light", noLight, "has no traffic light X"},
  };
  for (const auto& c : cases) {
    const RunRequest request = onSumoCrossing(c.crossingFile);
    TrafficSummary summary;
    std::string error;
    EXPECT_FALSE(simulateOnce(request, summary, error)) << c.what;
    EXPECT_NE(error.find(c.said), std::string::npos) << c.what << ": " << error;
    std::vector<TrafficSummary> summaries;
    std::string parallelError;
    EXPECT_FALSE(simulateInParallel({request, request}, 2, summaries, parallelError)) << c.what;
    EXPECT_EQ(parallelError, error) << c.what;
  }
}
}  // namespace
