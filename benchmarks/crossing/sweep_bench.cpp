// Figures of crossing --sweep: the real time of a 10 x 10 grid, 8 hours a cell and 5 runs a
// cell (500 simulated runs), on a thread a core and on one thread, the speed-up between them,
// and the memory: the resident sets of crossing and of the largest of its run processes, and
// the largest proportional set size (shared pages split among their sharers) of crossing and
// its run processes together, sampled every 2 ms. The executable is run as a user runs it,
// its table to /dev/null; the memory is sampled in a sweep of its own. Asserts nothing.
#include <dirent.h>
#include <stdio.h>
#include <sys/resource.h>

#include <algorithm>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "benchmarks/crossing/timed_run.h"

namespace {
constexpr int timesOnAllCores = 3;

struct Figures {
  double seconds;
  long residentKilobytes;      // crossing's own
  long proportionalKilobytes;  // crossing's and its run processes' at most, together
};

long proportionalKilobytesOf(pid_t pid) {
  std::ifstream rollup("/proc/" + std::to_string(pid) + "/smaps_rollup");
  std::string key;
  long kilobytes = 0;
  while (rollup >> key)
    if (key == "Pss:" && rollup >> kilobytes) return kilobytes;
  return 0;
}

// The process and its children (those of each of its threads).
long proportionalKilobytesWithChildren(pid_t pid) {
  long total = proportionalKilobytesOf(pid);
  std::string tasks = "/proc/" + std::to_string(pid) + "/task";
  DIR* folder = opendir(tasks.c_str());
  if (folder == nullptr) return total;
  while (dirent* task = readdir(folder)) {
    if (task->d_name[0] == '.') continue;
    std::ifstream children(tasks + "/" + task->d_name + "/children");
    pid_t child;
    while (children >> child) total += proportionalKilobytesOf(child);
  }
  closedir(folder);
  return total;
}

// sampled: the proportional sets sampled (which takes a little processor time from the sweep).
Figures sweep(const char* threads, bool sampled) {
  long proportional = 0;
  auto sample = [&](pid_t pid) {
    proportional = std::max(proportional, proportionalKilobytesWithChildren(pid));
  };
  TimedRun run = timedRun({"--simulate", "8h", "--sweep", "LO=2..20/2,NS=2..20/2", "--runs", "5",
                           "--seed", "1", "--threads", threads},
                          sampled ? std::function<void(pid_t)>(sample) : nullptr);
  if (!WIFEXITED(run.status) || WEXITSTATUS(run.status) != 0)
    fprintf(stderr, "crossing_sweep: the sweep ended with status %d\n", run.status);
  return Figures{run.seconds, run.usage.ru_maxrss, proportional};
}
}  // namespace

int main() {
  const int cores = static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
  const std::string allCores = std::to_string(cores);
  std::vector<double> seconds;
  long crossingKilobytes = 0;
  for (int i = 0; i < timesOnAllCores; ++i) {
    Figures f = sweep(allCores.c_str(), false);
    seconds.push_back(f.seconds);
    crossingKilobytes = std::max(crossingKilobytes, f.residentKilobytes);
  }
  long proportionalKilobytes = sweep(allCores.c_str(), true).proportionalKilobytes;
  std::sort(seconds.begin(), seconds.end());
  Figures one = sweep("1", false);
  crossingKilobytes = std::max(crossingKilobytes, one.residentKilobytes);
  // The largest resident set of any process waited for below this one: crossing's run
  // processes are waited for by crossing, and so count here.
  rusage descendants{};
  getrusage(RUSAGE_CHILDREN, &descendants);
  double median = seconds[timesOnAllCores / 2];
  printf("crossing --simulate 8h --sweep LO=2..20/2,NS=2..20/2 --runs 5 (500 runs of 8 h):\n");
  printf("  %2d threads    median %.2f s of %d, slowest %.2f s\n", cores, median, timesOnAllCores,
         seconds.back());
  printf("   1 thread     %.2f s\n", one.seconds);
  printf("  speed-up      %.1f on %d cores (%.2f a core)\n", one.seconds / median, cores,
         one.seconds / median / cores);
  printf("  memory        resident sets: crossing %.1f MB, its largest run process %.1f MB\n",
         crossingKilobytes / 1024.0, descendants.ru_maxrss / 1024.0);
  printf("                all of them together (proportional sets) at most %.1f MB\n",
         proportionalKilobytes / 1024.0);
  // The same grid to 5% precision: a pilot of 10 runs a cell, then the runs each cell asks.
  TimedRun precise = timedRun({"--simulate", "8h", "--sweep", "LO=2..20/2,NS=2..20/2",
                               "--precision", "5%", "--seed", "1", "--json"});
  if (!WIFEXITED(precise.status) || WEXITSTATUS(precise.status) != 0)
    fprintf(stderr, "crossing_sweep: the precise sweep ended with status %d\n", precise.status);
  const double processor = precise.usage.ru_utime.tv_sec + precise.usage.ru_utime.tv_usec / 1e6 +
                           precise.usage.ru_stime.tv_sec + precise.usage.ru_stime.tv_usec / 1e6;
  printf("crossing --simulate 8h --sweep LO=2..20/2,NS=2..20/2 --precision 5%%, %d threads:\n",
         cores);
  printf("  real time     %.2f s, processor time %.1f s\n", precise.seconds, processor);
  return 0;
}
