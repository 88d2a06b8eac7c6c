#include "realmode/host/lab/simulated_run.h"

#include <math.h>
#include <stdio.h>

#include <algorithm>
#include <iterator>
#include <limits>
#include <optional>
#include <string>

#include "realmode/host/lab/actuated_control.h"
#include "realmode/host/lab/day_demand.h"
#include "realmode/host/lab/fixed_plans.h"
#include "realmode/host/lab/program_observer.h"
#include "realmode/host/lab/sumo_anchors.h"
#include "realmode/host/lab/sumo_library.h"
#include "realmode/host/lab/time_series.h"
#include "realmode/host/lab/webster_plan.h"
#include "realmode/host/machine/program_exit.h"
#include "realmode/host/text/host_facts.h"
#include "realmode/host/text/standard_streams.h"
#include "realmode/host/text/translate.h"
#include "realmode/parallel_ports.h"
#include "realmode/realmode.h"
#include "realmode/run_keys.h"

namespace {
constexpr int64_t microsecondsPerCall = 10;

// The operator: types the start keys at the menus, q once the run has lasted its time, 3 at the
// menu. While the program only waits, virtual time jumps to the next instant that can change what
// it sees: the next tick, the traffic's next vehicle or pulse end, or the operator's q.
class Operator : public Frontend {
 public:
  Operator(VirtualClock& clock, const char* startKeys) : clock_(clock), startKeys_(startKeys) {}
  void attach(Machine& machine) { machine_ = &machine; }

  // The run is to end at `at`; atEnd is told when it does.
  void quitAt(int64_t at, std::function<void(int64_t)> atEnd) {
    quitAt_ = at;
    atEnd_ = std::move(atEnd);
  }

  void onCall() override {
    clock_.passCall();
    if (clock_.elapsed() < quitAt_) return;
    machine_->keys.push(runKeys::quit);
    atEnd_(quitAt_);
    quitAt_ = never;
    quitTyped_ = true;
  }

  void awaitKey() override {
    if (*startKeys_ != '\0') {
      machine_->keys.push(static_cast<uint8_t>(*startKeys_++));
      return;
    }
    if (quitTyped_ && !leaveTyped_) {
      leaveTyped_ = true;
      machine_->keys.push(menuKeys::leave);
      return;
    }
    reportError(_("the simulated run waits for a key that the operator has not"));
    throw ProgramExit{inputEndedExitStatus};
  }

  // The program's next operation falls on that instant.
  void awaitChange() override {
    clock_.nextCallAt(
        std::min(clock_.elapsed() + machine_->microsecondsUntilNextChange(), quitAt_));
  }

  [[noreturn]] void exitProgram(uint8_t exitCode) override { throw ProgramExit{exitCode}; }

 private:
  VirtualClock& clock_;
  Machine* machine_ = nullptr;
  int64_t quitAt_ = never;
  std::function<void(int64_t)> atEnd_;
  const char* startKeys_;
  bool quitTyped_ = false;
  bool leaveTyped_ = false;
};

// What the program made of the traffic, whoever moved it.
TrafficSummary programSummary(const RunRequest& request, const PerRoad<RoadTally>& tallies,
                              const ProgramObserver& observer) {
  const TrafficOptions& t = request.traffic;
  TrafficSummary summary;
  summary.durationMicroseconds = request.durationMicroseconds;
  summary.warmUpMicroseconds = request.warmUpMicroseconds;
  summary.seed = request.seed;
  summary.redRunnerShare = t.redRunnerShare;
  summary.levelPlans = request.program.levelPlans;
  for (TrafficRoad road : allRoads)
    summary.roads[road] = RoadSummary{t.vehiclesPerMinute[road], tallies[road],
                                      observer.counted(road), observer.infractions(road)};
  for (int level = 1; level <= programLevels; ++level)
    summary.levels[level - 1] = observer.level(level);
  return summary;
}

// The fixed plans' lights changed when the program would have changed them.
LightsTiming timingOf(const LabProgram& program, int64_t startedAt,
                      const ProgramObserver& observer) {
  const int firstGreen = program.levelPlans[program.startLevel - 1].greenSeconds[trafficLO];
  return observer.firstChangeAt() < 0
             ? timingFrom(startedAt)
             : timingOfRun(startedAt, observer.firstChangeAt(), firstGreen);
}

TrafficSummary summarize(const RunRequest& request, const CrossingTraffic& traffic,
                         const ProgramObserver& observer) {
  const TrafficOptions& t = request.traffic;
  const uint64_t seed = request.seed;
  TrafficSummary summary = programSummary(request, traffic.tallies(), observer);
  // The same vehicles again, from the same seed, under each fixed plan.
  LightsTiming timing = timingOf(request.program, traffic.startedAt(), observer);
  // The plans run through the warm-up too, their tallies from its end.
  const int64_t warmUp = request.warmUpMicroseconds,
                duration = warmUp + request.durationMicroseconds, lost = t.lostMicroseconds;
  summary.lostMicroseconds = lost;
  auto underSchedule = [&](const std::vector<ScheduledPlan>& schedule,
                           PerRoad<RoadTally>& tallies) {
    auto lo = arrivalsFor(t, seed, trafficLO), ns = arrivalsFor(t, seed, trafficNS);
    tallies = fixedPlanTallies(*lo, *ns, duration, scheduleChanges(schedule, timing, duration),
                               lost, warmUp);
  };
  for (int plan = 0; plan < programLevels; ++plan)
    underSchedule({{0, summary.levelPlans[plan]}}, summary.fixedPlans[plan]);
  // Webster's plan for the mean rates of the run: one plan all day.
  WebsterTiming webster = websterTiming(t.vehiclesPerMinute, secondsOf(lost));
  summary.websterPlan = webster.plan;
  summary.websterCycleSeconds = webster.cycleSeconds;
  underSchedule({{0, webster.plan}}, summary.webster);
  std::vector<ScheduledPlan> byTime = {{0, webster.plan}};
  if (!t.demand.empty()) {
    byTime.clear();
    summary.demandPeriods = static_cast<int>(t.demand.size());
    snprintf(summary.demandName, sizeof summary.demandName, "%s", t.demandName.c_str());
    for (size_t p = 0; p < t.demand.size(); ++p) {
      summary.demand[p] = t.demand[p];
      summary.periodPlans[p] = websterTiming(t.demand[p].vehiclesPerMinute, secondsOf(lost)).plan;
      byTime.push_back({t.demand[p].fromMicroseconds, summary.periodPlans[p]});
    }
  }
  underSchedule(byTime, summary.timeOfDay);
  auto lo = arrivalsFor(t, seed, trafficLO), ns = arrivalsFor(t, seed, trafficNS);
  summary.actuated = actuatedRun(*lo, *ns, duration, ActuatedSettings{}, lost, warmUp).tallies;
  return summary;
}

// On SUMO: the fixed plans and Webster's are SUMO's static programs of their splits, and the
// actuated controller SUMO's actuated program, each a run of SUMO of its own once the program's
// has closed. False with the reason in error when SUMO cannot run them.
bool summarizeSumo(const RunRequest& request, BoardTraffic& devices,
                   const ProgramObserver& observer, TrafficSummary& summary, std::string& error) {
  const TrafficOptions& options = request.traffic;
  const uint64_t seed = request.seed;
  const SumoTraffic& traffic = *devices.sumoTraffic();
  summary = programSummary(request, traffic.tallies(), observer);
  summary.warmUpMicroseconds = 0;
  summary.sumo = true;
  summary.redRunnerShare = 0;  // SUMO's drivers decide for themselves (entered on red, below)
  summary.sumoFigures = traffic.figures();
  const LightsTiming timing = timingOf(request.program, traffic.startedAt(), observer);
  devices.closeSumo();
  SumoScenario scenario;
  if (!sumoScenarioOf(options, seed, scenario, error)) return false;
  // SUMO's drivers lose their own start-up time: the one measured on its crossing.
  summary.lostMicroseconds = llround(sumoStartUpLossSeconds * microsecondsPerSecond);
  WebsterTiming webster = websterTiming(options.vehiclesPerMinute, sumoStartUpLossSeconds,
                                        60 / sumoSaturationHeadwaySeconds);
  summary.websterPlan = webster.plan;
  summary.websterCycleSeconds = webster.cycleSeconds;
  // The five levels' static programs, Webster's, then the actuated one.
  std::vector<SumoProgram> programs;
  for (const SignalPlan& plan : summary.levelPlans)
    programs.push_back(staticProgramOf(plan, timing));
  programs.push_back(staticProgramOf(webster.plan, timing));
  programs.push_back(actuatedProgram());
  std::vector<SumoAnchor> anchors;
  if (!runSumoAnchors(scenario, programs, options.vehiclesPerMinute, seed,
                      request.durationMicroseconds, request.anchorsInProcessesOfTheirOwn, anchors,
                      error))
    return false;
  for (int plan = 0; plan < programLevels; ++plan) {
    summary.fixedPlans[plan] = anchors[plan].tallies;
    summary.sumoPlanFigures[plan] = anchors[plan].figures;
  }
  summary.webster = summary.timeOfDay = anchors[programLevels].tallies;
  summary.websterFigures = anchors[programLevels].figures;
  summary.actuated = anchors[programLevels + 1].tallies;
  summary.actuatedFigures = anchors[programLevels + 1].figures;
  return true;
}
}  // namespace

VirtualClock simulationClock() {
  int64_t now = HostTimeSource().localMicroseconds();
  return VirtualClock(civilFromDays(now / microsecondsPerDay), SystemTime{0, 0, 0},
                      microsecondsPerCall);
}

std::string startKeysFor(uint16_t base) {
  for (size_t i = 0; i < std::size(parallel_ports::lpts); ++i) {
    if (parallel_ports::lpts[i] != base) continue;
    std::string keys;
    if (i > 0)
      keys = {char(menuKeys::configuration), char(menuKeys::selectPort),
              char(menuKeys::firstPort + i)};
    return keys + char(menuKeys::startSignal);
  }
  return "";
}

SimulatedRun runSimulated(const RunRequest& request, BoardTraffic& devices,
                          const DeviceAttacher& attach, VirtualClock& clock,
                          const PhaseListener& onPhase) {
  CrossingTraffic* traffic = devices.traffic();
  SumoTraffic* sumo = devices.sumoTraffic();
  const std::string startKeys = startKeysFor(request.boardBase);
  Operator person(clock, startKeys.c_str());
  Machine machine(clock, person);
  person.attach(machine);
  attach(machine);
  ProgramObserver observer([&] { return request.program.shownLevel(machine.screen); },
                           [&] { return clock.elapsed(); });
  observer.tap(machine.ports, request.boardBase);
  if (onPhase) observer.onPhaseEnd(onPhase);
  observer.onSignalStart([&](int64_t start) {
    // SUMO's runs count from the start: no warm-up.
    const int64_t measured = start + (sumo ? 0 : request.warmUpMicroseconds);
    if (traffic) traffic->measureFrom(measured);
    observer.measureFrom(measured);
    person.quitAt(measured + request.durationMicroseconds, [&](int64_t end) {
      if (sumo)
        sumo->finish(end);
      else
        traffic->finish(end);
      observer.finish(end);
    });
  });
  SimulatedRun run{request.program.run(machine), {}, {}};
  if (!sumo)
    run.summary = summarize(request, *traffic, observer);
  else if (!summarizeSumo(request, devices, observer, run.summary, run.error))
    run.summary = TrafficSummary{};
  return run;
}

SimulatedRun runSimulatedWithSeries(const RunRequest& request, BoardTraffic& traffic,
                                    const DeviceAttacher& attach, VirtualClock& clock,
                                    int64_t stepMicroseconds, std::string& series) {
  SumoTraffic* sumo = traffic.sumoTraffic();
  std::optional<TimeSeries> timeSeries;
  if (sumo)
    timeSeries.emplace(*sumo);
  else
    timeSeries.emplace(*traffic.traffic());
  SimulatedRun run = runSimulated(request, traffic, attach, clock,
                                  [&](const ObservedPhase& phase) { timeSeries->onPhase(phase); });
  // SUMO's runs have no warm-up.
  const int64_t start = sumo ? sumo->startedAt() : traffic.traffic()->startedAt(),
                duration = request.durationMicroseconds + (sumo ? 0 : request.warmUpMicroseconds);
  series = timeSeries->csv(start, duration, stepMicroseconds);
  return run;
}

DeviceAttacher boardAlone(const RunRequest& request, BoardTraffic& traffic) {
  return [&request, &traffic](Machine& machine) {
    machine.ports.attach(request.boardBase, board::registerCount, traffic.device());
  };
}

bool simulateOnce(const RunRequest& request, TrafficSummary& summary, std::string& error) {
  VirtualClock clock = simulationClock();
  SimulatedBoard board([&] { return clock.elapsed(); });
  BoardTraffic traffic;
  if (!traffic.open(
          board, request.traffic, request.seed, [&] { return clock.elapsed(); }, error))
    return false;
  SimulatedRun run = runSimulated(request, traffic, boardAlone(request, traffic), clock);
  summary = run.summary;
  error = run.error;
  return error.empty();
}
