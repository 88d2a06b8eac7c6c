// The coverage of the lab's 95% intervals where the waits of runs are skewed: at degrees of
// saturation 0.5, 0.9 and 0.95 of the 30 s / 30 s plan (8 h runs after the 15 min warm-up,
// both roads alike, 2 s lost time), the share of repeated experiments whose interval holds the true
// mean, for the mean wait under that plan and for the paired difference of the actuated
// controller's mean wait from it. Each experiment chooses its runs as --precision 5% does (a pilot
// of 10 runs sets how many, the figures from that many runs after the pilot's); the true means are
// those of 10,000 other runs. Student's t, as the lab gives it, beside the bootstrap-t on the same
// runs. Asserts nothing.
#include <math.h>
#include <stdio.h>

#include <algorithm>
#include <atomic>
#include <random>
#include <thread>
#include <vector>

#include "realmode/host/devices/pc_clock.h"
#include "realmode/host/lab/actuated_control.h"
#include "realmode/host/lab/fixed_plans.h"
#include "realmode/host/lab/run_precision.h"
#include "realmode/host/lab/run_statistics.h"
#include "realmode/host/lab/sweep.h"
#include "realmode/host/lab/traffic_summary.h"
#include "realmode/host/rig/crossing_lab_program.h"

namespace {
constexpr int64_t warmUp = 15LL * 60 * 1000000;
constexpr int64_t duration = warmUp + 8LL * 3600 * 1000000;
constexpr int64_t lost = 2000000;
constexpr int experiments = 1000;
constexpr int truthRuns = 10000;
constexpr int mostRuns = 200;
constexpr int resamples = 2000;

struct RunFigures {
  double plan;        // the 30/30 plan's mean wait
  double difference;  // the actuated controller's less the plan's
};

RunFigures runAt(double perMinute, uint64_t seed) {
  auto arrivals = [&](int road) { return PoissonArrivals(perMinute, 0, seed, road); };
  PoissonArrivals lo = arrivals(trafficLO), ns = arrivals(trafficNS);
  auto plan = fixedPlanTallies(
      lo, ns, duration,
      planChanges(crossingLabProgram().levelPlans[fixedPlan3030], timingFrom(0), duration), lost,
      warmUp);
  PoissonArrivals lo2 = arrivals(trafficLO), ns2 = arrivals(trafficNS);
  ActuatedRun actuated = actuatedRun(lo2, ns2, duration, ActuatedSettings{}, lost, warmUp);
  double planWait = meanWaitSeconds(plan[trafficLO], plan[trafficNS]);
  return {planWait,
          meanWaitSeconds(actuated.tallies[trafficLO], actuated.tallies[trafficNS]) - planWait};
}

struct Interval {
  double low, high;
  bool holds(double value) const { return low <= value && value <= high; }
};

Interval studentInterval(const std::vector<double>& values) {
  Estimate e = estimateOf(values);
  return {e.low(), e.high()};
}

// The quantiles of the resamples' studentized means, (mean* − mean) / se*, from a fixed seed.
Interval bootstrapT(const std::vector<double>& values) {
  const size_t n = values.size();
  Estimate e = estimateOf(values);
  double error = e.halfWidth / studentT95(e.count - 1);
  std::mt19937_64 random(0x5EED);
  std::vector<double> studentized, resample(n);
  for (int b = 0; b < resamples; ++b) {
    for (double& x : resample) x = values[random() % n];
    Estimate r = estimateOf(resample);
    double rError = r.halfWidth / studentT95(r.count - 1);
    if (rError > 0) studentized.push_back((r.mean - e.mean) / rError);
  }
  std::sort(studentized.begin(), studentized.end());
  auto quantile = [&](double p) { return studentized[size_t(p * (studentized.size() - 1))]; };
  return {e.mean - quantile(0.975) * error, e.mean - quantile(0.025) * error};
}

template <typename Work>
void onAllCores(int count, Work work) {
  std::atomic<int> next{0};
  std::vector<std::thread> threads;
  for (unsigned t = 0; t < std::max(1u, std::thread::hardware_concurrency()); ++t)
    threads.emplace_back([&] {
      for (int i; (i = next++) < count;) work(i);
    });
  for (auto& thread : threads) thread.join();
}

struct Outcome {
  bool planHeld[2], differenceHeld[2];  // Student's t, bootstrap-t
  int runs;
};
}  // namespace

int main() {
  const double capacityPerMinute = 13 * 60 / (2 * 30 * 18 * tickSeconds);
  PrecisionTarget target;
  target.asked = true;
  printf(
      "95%% intervals, %d experiments at each x; runs chosen for a half-width of 5%% of the "
      "plan's mean\n",
      experiments);
  printf("%5s %10s %10s %10s %10s %9s %11s %11s\n", "x", "wait t", "diff t", "wait bt", "diff bt",
         "runs", "true wait", "true diff");
  for (double x : {0.5, 0.9, 0.95}) {
    const double rate = x * capacityPerMinute;
    std::vector<RunFigures> truth(truthRuns);
    onAllCores(truthRuns, [&](int i) { truth[i] = runAt(rate, runSeed(0xC0FFEE, i + 1)); });
    double truePlan = 0, trueDifference = 0;
    for (const RunFigures& f : truth) {
      truePlan += f.plan / truthRuns;
      trueDifference += f.difference / truthRuns;
    }
    std::vector<Outcome> outcomes(experiments);
    onAllCores(experiments, [&](int e) {
      std::vector<double> plan, difference;
      for (int run = 0; run < pilotRuns; ++run) {
        RunFigures f = runAt(rate, runSeed(1000 + e, run));
        plan.push_back(f.plan);
        difference.push_back(f.difference);
      }
      int n = plannedRuns(difference, estimateOf(plan).mean, target, mostRuns);
      plan.clear();
      difference.clear();
      for (int run = pilotRuns; run < pilotRuns + n; ++run) {
        RunFigures f = runAt(rate, runSeed(1000 + e, run));
        plan.push_back(f.plan);
        difference.push_back(f.difference);
      }
      outcomes[e] = {{studentInterval(plan).holds(truePlan), bootstrapT(plan).holds(truePlan)},
                     {studentInterval(difference).holds(trueDifference),
                      bootstrapT(difference).holds(trueDifference)},
                     n};
    });
    double held[4] = {0, 0, 0, 0}, runs = 0;
    for (const Outcome& o : outcomes) {
      held[0] += o.planHeld[0];
      held[1] += o.differenceHeld[0];
      held[2] += o.planHeld[1];
      held[3] += o.differenceHeld[1];
      runs += o.runs;
    }
    printf("%5.2f %9.1f%% %9.1f%% %9.1f%% %9.1f%% %9.1f %10.2fs %10.2fs\n", x,
           100 * held[0] / experiments, 100 * held[1] / experiments, 100 * held[2] / experiments,
           100 * held[3] / experiments, runs / experiments, truePlan, trueDifference);
  }
  printf("(runs: the measured runs after the pilot's %d, on average)\n", pilotRuns);
  return 0;
}
