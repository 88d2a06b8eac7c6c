#include "realmode/host/lab/sumo_anchors.h"

#include <errno.h>
#include <math.h>
#include <sys/wait.h>
#include <unistd.h>

#include <type_traits>

#include "realmode/host/lab/sumo_library.h"
#include "realmode/host/text/host_facts.h"
#include "realmode/host/text/write_all.h"

static_assert(std::is_trivially_copyable_v<SumoAnchor>, "an anchor crosses a pipe as bytes");

namespace {
double toStep(int64_t microseconds) {
  return round(secondsOf(microseconds) / sumoStepSeconds) * sumoStepSeconds;
}
}  // namespace

SumoProgram staticProgramOf(const SignalPlan& plan, const LightsTiming& timing) {
  // Two changes: the end of road LO's first green and of road NS's after it.
  const int64_t longEnough =
      2 * int64_t(plan.greenSeconds[trafficLO] + plan.greenSeconds[trafficNS] + 2) *
      microsecondsPerSecond;
  const std::vector<int64_t> changes = planChanges(plan, timing, longEnough);
  SumoProgram program;
  program.greenSeconds[trafficLO] = toStep(changes.at(0));
  program.greenSeconds[trafficNS] = toStep(changes.at(1) - changes.at(0));
  return program;
}

SumoProgram actuatedProgram(const ActuatedSettings& settings) {
  SumoProgram program;
  program.actuated = true;
  program.minGreenSeconds = secondsOf(settings.minimumGreenMicroseconds);
  program.maxGreenSeconds = secondsOf(settings.maximumGreenMicroseconds);
  program.passingSeconds = secondsOf(settings.passageMicroseconds);
  program.greenSeconds[trafficLO] = program.greenSeconds[trafficNS] = program.minGreenSeconds;
  return program;
}

bool runSumoAnchor(const SumoScenario& scenario, const SumoProgram& program,
                   const PerRoad<double>& vehiclesPerMinute, uint64_t seed, int64_t duration,
                   SumoAnchor& anchor, std::string& error) {
  std::unique_ptr<SumoCrossing> crossing = openSumo(scenario, error);
  if (!crossing || !crossing->useProgram(program, error)) return false;
  PoissonArrivals lo(vehiclesPerMinute[trafficLO], 0, seed, trafficLO);
  PoissonArrivals ns(vehiclesPerMinute[trafficNS], 0, seed, trafficNS);
  SumoTraffic traffic(*crossing, lo, ns);
  traffic.start(0);
  traffic.finish(duration);
  for (TrafficRoad road : allRoads) anchor.tallies[road] = traffic.tally(road);
  anchor.figures = traffic.figures();
  return true;
}

namespace {
// An anchor's run in a child process, its reading end of the pipe; -1 when none could start.
struct AnchorChild {
  pid_t pid = -1;
  int pipe = -1;
};

AnchorChild startAnchor(const SumoScenario& scenario, const SumoProgram& program,
                        const PerRoad<double>& vehiclesPerMinute, uint64_t seed, int64_t duration) {
  int ends[2];
  if (pipe(ends) != 0) return {};
  const pid_t pid = fork();
  if (pid < 0) {
    close(ends[0]);
    close(ends[1]);
    return {};
  }
  if (pid == 0) {
    close(ends[0]);
    SumoAnchor anchor;
    std::string error;
    const bool good =
        runSumoAnchor(scenario, program, vehiclesPerMinute, seed, duration, anchor, error);
    const bool written =
        good && writeAll(ends[1], reinterpret_cast<const char*>(&anchor), sizeof anchor) == 0;
    _exit(written ? 0 : 1);
  }
  close(ends[1]);
  return {pid, ends[0]};
}

// The child's anchor; false when it ended without one.
bool finishAnchor(const AnchorChild& child, SumoAnchor& anchor) {
  size_t got = 0;
  auto* bytes = reinterpret_cast<char*>(&anchor);
  while (got < sizeof anchor) {
    const ssize_t n = read(child.pipe, bytes + got, sizeof anchor - got);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    got += static_cast<size_t>(n);
  }
  close(child.pipe);
  int status = 0;
  while (waitpid(child.pid, &status, 0) < 0 && errno == EINTR) {
  }
  return got == sizeof anchor && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}
}  // namespace

bool runSumoAnchors(const SumoScenario& scenario, const std::vector<SumoProgram>& programs,
                    const PerRoad<double>& vehiclesPerMinute, uint64_t seed, int64_t duration,
                    bool inProcessesOfTheirOwn, std::vector<SumoAnchor>& anchors,
                    std::string& error) {
  anchors.assign(programs.size(), SumoAnchor{});
  std::vector<AnchorChild> children(programs.size());
  if (inProcessesOfTheirOwn)
    for (size_t i = 0; i < programs.size(); ++i)
      children[i] = startAnchor(scenario, programs[i], vehiclesPerMinute, seed, duration);
  bool good = true;
  for (size_t i = 0; i < programs.size(); ++i) {
    // One that could not start, or whose process ended without it, is run here.
    if (children[i].pid >= 0 && finishAnchor(children[i], anchors[i])) continue;
    good = runSumoAnchor(scenario, programs[i], vehiclesPerMinute, seed, duration, anchors[i],
                         error) &&
           good;
  }
  return good;
}
