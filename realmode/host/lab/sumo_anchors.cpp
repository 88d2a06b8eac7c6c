#include "realmode/host/lab/sumo_anchors.h"

#include <math.h>

#include "realmode/host/lab/sumo_library.h"
#include "realmode/host/text/host_facts.h"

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
                   const double vehiclesPerMinute[trafficRoads], uint64_t seed, int64_t duration,
                   SumoAnchor& anchor, std::string& error) {
  std::unique_ptr<SumoCrossing> crossing = openSumo(scenario, error);
  if (!crossing || !crossing->useProgram(program, error)) return false;
  PoissonArrivals lo(vehiclesPerMinute[trafficLO], 0, seed, trafficLO);
  PoissonArrivals ns(vehiclesPerMinute[trafficNS], 0, seed, trafficNS);
  SumoTraffic traffic(*crossing, lo, ns);
  traffic.start(0);
  traffic.finish(duration);
  for (int road = 0; road < trafficRoads; ++road) anchor.tallies[road] = traffic.tally(road);
  anchor.figures = traffic.figures();
  return true;
}
