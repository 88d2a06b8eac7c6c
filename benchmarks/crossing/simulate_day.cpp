// Figures of crossing --simulate: the real time and the memory that 8 hours of traffic at 10
// vehicles a minute on road LO and 5 on road NS take, and a whole built-in commuter day (24 h,
// every baseline: the five levels' plans, Webster's for the day's mean rates and by period,
// the actuated controller), the executable run as a user runs it (its summary to /dev/null),
// on one core. Five runs each; prints the median and the slowest time and the largest
// resident set. Asserts nothing.
#include <stdio.h>

#include <algorithm>
#include <vector>

#include "benchmarks/crossing/timed_run.h"

namespace {
constexpr int runs = 5;

struct Figures {
  double seconds;
  long maxResidentKilobytes;
};

Figures simulateOnce(const std::vector<const char*>& arguments) {
  TimedRun run = timedRun(arguments);
  if (!WIFEXITED(run.status) || WEXITSTATUS(run.status) != 0)
    fprintf(stderr, "crossing_simulate_day: the run ended with status %d\n", run.status);
  return Figures{run.seconds, run.usage.ru_maxrss};
}

void report(const char* what, const std::vector<const char*>& arguments) {
  std::vector<double> seconds;
  long maxKilobytes = 0;
  for (int i = 0; i < runs; ++i) {
    Figures f = simulateOnce(arguments);
    seconds.push_back(f.seconds);
    maxKilobytes = std::max(maxKilobytes, f.maxResidentKilobytes);
  }
  std::sort(seconds.begin(), seconds.end());
  printf("crossing %s, %d runs of the executable:\n", what, runs);
  printf("  real time    median %.3f s, slowest %.3f s\n", seconds[runs / 2], seconds.back());
  printf("  memory       largest resident set %.1f MB\n", maxKilobytes / 1024.0);
}
}  // namespace

int main() {
  report("--simulate 8h --traffic LO=10,NS=5",
         {"--simulate", "8h", "--traffic", "LO=10,NS=5", "--seed", "1"});
  report("--simulate 24h --demand commuter (all baselines, one core)",
         {"--simulate", "24h", "--demand", "commuter", "--seed", "1"});
  return 0;
}
