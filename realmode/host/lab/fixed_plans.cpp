/*
 * Works out when fixed plans change the lights by replaying the program's countdown in BIOS ticks.
 * A LightsTiming, made from a start alone or read off a real run, anchors the first countdown;
 * scheduleChanges then chains afterCountdown from green to green until the duration is reached.
 * Countdowns run on the PC's clock, whose ticks restart each midnight, while the changes returned
 * are on the traffic's clock.
 */
#include "realmode/host/lab/fixed_plans.h"

#include "realmode/host/devices/pc_clock.h"
#include "realmode/host/text/message_text.h"

namespace {

int64_t dayOf(int64_t at) { return at / microsecondsPerDay * microsecondsPerDay; }
}  // namespace

LightsTiming timingFrom(int64_t startAt) {
  return LightsTiming{startAt, biosTicksAt(startAt - dayOf(startAt)), 0};
}

// Works back from the first change: a 30 s green began 540 ticks before the tick of that write,
// and the write's distance into its tick is the delay.
LightsTiming timingOfRun(int64_t startAt, int64_t firstChangeAt, int firstGreenSeconds) {
  int64_t day = dayOf(firstChangeAt);
  int64_t endTick = biosTicksAt(firstChangeAt - day);
  return LightsTiming{startAt, endTick - firstGreenSeconds * countdownSecondTicks,
                      firstChangeAt - day - biosTickStart(endTick)};
}

// Each wait ends on a tick's start, so a countdown begun inside a tick is shorter by the part
// already gone.
int64_t afterCountdown(int64_t at, int seconds) {
  for (int second = 0; second < seconds; ++second) {
    int64_t day = dayOf(at);
    int64_t end = biosTickStart(biosTicksAt(at - day) + countdownSecondTicks);
    // At midnight the count starts again at 0, and the program's 16-bit difference of counts
    // is then far past 18: the wait ends there.
    at = day + (end < microsecondsPerDay ? end : microsecondsPerDay);
  }
  return at;
}

double planCapacityPerMinute(const SignalPlan& plan, TrafficRoad road, int64_t lostMicroseconds) {
  const int64_t green = afterCountdown(0, plan.greenSeconds[road]);
  // A 30/30 cycle is 1,080 ticks, about 59.32 s, so 10 vehicles served a cycle make about 10.1 a
  // minute.
  const int64_t cycle =
      afterCountdown(0, plan.greenSeconds[trafficLO] + plan.greenSeconds[trafficNS]);
  return static_cast<double>(vehiclesServed(green, lostMicroseconds)) * 60e6 /
         static_cast<double>(cycle);
}

std::vector<int64_t> planChanges(const SignalPlan& plan, const LightsTiming& timing,
                                 int64_t duration) {
  return scheduleChanges({{0, plan}}, timing, duration);
}

std::vector<int64_t> scheduleChanges(const std::vector<ScheduledPlan>& schedule,
                                     const LightsTiming& timing, int64_t duration) {
  std::vector<int64_t> changes;
  int64_t countdownFrom = biosTickStart(timing.firstCountdownTick) + dayOf(timing.startAt);
  const SignalPlan* plan = &schedule.front().plan;
  for (TrafficRoad road = trafficLO;; road = road == trafficLO ? trafficNS : trafficLO) {
    if (road == trafficLO) {  // a cycle starts: the plan of its period
      const int64_t cycleStart = changes.empty() ? 0 : changes.back();
      // The last match wins, so the schedule must be in ascending order. A plan due in mid-cycle
      // waits for road LO's next green.
      for (const ScheduledPlan& p : schedule)
        if (p.fromMicroseconds <= cycleStart) plan = &p.plan;
    }
    int64_t tickEnded = afterCountdown(countdownFrom, plan->greenSeconds[road]);
    // The delay goes into the change but not into the next countdown, so it doesn't build up over
    // the cycles.
    int64_t change = tickEnded + timing.writeDelay - timing.startAt;
    if (change >= duration) return changes;
    changes.push_back(change);
    countdownFrom = tickEnded;  // the next countdown starts in the same tick
  }
}

std::string planName(const SignalPlan& plan) {
  return formatted("%d/%d", plan.greenSeconds[trafficLO], plan.greenSeconds[trafficNS]);
}
