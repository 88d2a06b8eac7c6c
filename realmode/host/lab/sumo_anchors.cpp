/*
 * Runs a SUMO crossing under given light programs for a set duration and keeps each run's tallies
 * and figures as an anchor. A signal plan or actuated settings first become a SumoProgram, which
 * runSumoAnchor drives with Poisson arrivals on both roads. runSumoAnchors does this for a list of
 * programs with the same rates and seed, either one after another here or in child processes that
 * send their anchor back through a pipe.
 */
#include "realmode/host/lab/sumo_anchors.h"

#include <math.h>
#include <string.h>

#include <type_traits>

#include "realmode/host/lab/forked_result.h"
#include "realmode/host/lab/sumo_library.h"
#include "realmode/host/text/host_facts.h"
#include "realmode/host/text/write_all.h"

static_assert(std::is_trivially_copyable_v<SumoAnchor>, "an anchor crosses a pipe as bytes");

namespace {
// Rounds to the nearest whole multiple of SUMO's step.
double toStep(int64_t microseconds) {
  return round(secondsOf(microseconds) / sumoStepSeconds) * sumoStepSeconds;
}
}  // namespace

SumoProgram staticProgramOf(const SignalPlan& plan, const LightsTiming& timing) {
  // Two changes: the end of road LO's first green and of road NS's after it, each at the step
  // nearest it, so that the cycle keeps the program's length to half a step.
  const int64_t longEnough =
      2 * int64_t(plan.greenSeconds[trafficLO] + plan.greenSeconds[trafficNS] + 2) *
      microsecondsPerSecond;
  const std::vector<int64_t> changes = planChanges(plan, timing, longEnough);
  SumoProgram program;
  program.greenSeconds[trafficLO] = toStep(changes.at(0));
  // The difference of two rounded instants, not a rounded difference, so errors do not add up.
  // With a step of 0.5, changes at 30.2 and 60.4 become 30.0 and 60.5, a green of 30.5; rounding
  // each green alone would end the cycle at 60.0.
  program.greenSeconds[trafficNS] = toStep(changes.at(1)) - toStep(changes.at(0));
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
  // A process holds one crossing at a time; this one is closed on return, which lets the next run
  // open its own.
  std::unique_ptr<SumoCrossing> crossing = openSumo(scenario, error);
  if (!crossing || !crossing->useProgram(program, error)) return false;
  PoissonArrivals lo(vehiclesPerMinute[trafficLO], 0, seed, trafficLO);
  PoissonArrivals ns(vehiclesPerMinute[trafficNS], 0, seed, trafficNS);
  SumoTraffic traffic(*crossing, lo, ns);
  traffic.start(0);
  traffic.finish(duration);
  anchor.tallies = traffic.tallies();
  anchor.figures = traffic.figures();
  return true;
}

namespace {
// An anchor's run in a child process; its pid is -1 when none could start.
ForkedResult startAnchor(const SumoScenario& scenario, const SumoProgram& program,
                         const PerRoad<double>& vehiclesPerMinute, uint64_t seed,
                         int64_t duration) {
  ForkedResult child;
  startForked(
      [&](int resultPipe) {
        SumoAnchor anchor;
        std::string error;
        const bool good =
            runSumoAnchor(scenario, program, vehiclesPerMinute, seed, duration, anchor, error);
        // Status 0 means the whole anchor was written. The child's error text is not sent back.
        return good && writeAll(resultPipe, reinterpret_cast<const char*>(&anchor),
                                sizeof anchor) == 0
                   ? 0
                   : 1;
      },
      child);
  return child;
}

// The child's anchor; false when it ended without one.
bool finishAnchor(ForkedResult& child, SumoAnchor& anchor) {
  const int status = finishForked(child);
  // The size is checked before the copy, so a partly written anchor is never taken.
  if (status != 0 || child.bytes.size() != sizeof anchor) return false;
  memcpy(&anchor, child.bytes.data(), sizeof anchor);
  return true;
}
}  // namespace

bool runSumoAnchors(const SumoScenario& scenario, const std::vector<SumoProgram>& programs,
                    const PerRoad<double>& vehiclesPerMinute, uint64_t seed, int64_t duration,
                    bool inProcessesOfTheirOwn, std::vector<SumoAnchor>& anchors,
                    std::string& error) {
  anchors.assign(programs.size(), SumoAnchor{});
  std::vector<ForkedResult> children(programs.size());
  // All children start before the first is awaited, so they run side by side.
  if (inProcessesOfTheirOwn)
    for (size_t i = 0; i < programs.size(); ++i)
      children[i] = startAnchor(scenario, programs[i], vehiclesPerMinute, seed, duration);
  bool good = true;
  for (size_t i = 0; i < programs.size(); ++i) {
    // One that could not start, or whose process ended without it, is run here.
    if (children[i].pid >= 0 && finishAnchor(children[i], anchors[i])) continue;
    // The run stands before && so that a failure does not skip the later programs. A failed anchor
    // stays value-initialised, and error keeps the latest failure's message.
    good = runSumoAnchor(scenario, programs[i], vehiclesPerMinute, seed, duration, anchors[i],
                         error) &&
           good;
  }
  return good;
}
