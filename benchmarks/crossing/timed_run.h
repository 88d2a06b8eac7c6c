// The crossing executable run as a user runs it, its input and output on /dev/null, and timed:
// for the benchmarks that measure a whole run's real time and what the kernel counted of it.
#pragma once

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <functional>
#include <vector>

struct TimedRun {
  double seconds;
  int status;    // as wait4 gives it
  rusage usage;  // the run's own, the largest resident set among it
};

// arguments: the options after the program's name. whileRunning, when given, is called about
// every 2 ms with the run's process until it ends (which takes a little of the run's time).
inline TimedRun timedRun(std::vector<const char*> arguments,
                         const std::function<void(pid_t)>& whileRunning = nullptr) {
  arguments.insert(arguments.begin(), CROSSING_EXECUTABLE);
  arguments.push_back(nullptr);
  auto start = std::chrono::steady_clock::now();
  pid_t pid = fork();
  if (pid == 0) {
    int null = open("/dev/null", O_RDWR);
    dup2(null, 0);
    dup2(null, 1);
    execv(CROSSING_EXECUTABLE, const_cast<char* const*>(arguments.data()));
    _exit(127);
  }
  TimedRun run{0, 0, {}};
  if (!whileRunning) wait4(pid, &run.status, 0, &run.usage);
  while (whileRunning && wait4(pid, &run.status, WNOHANG, &run.usage) == 0) {
    whileRunning(pid);
    usleep(2000);
  }
  run.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  return run;
}
