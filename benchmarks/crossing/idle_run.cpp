// What a run of the real crossing executable costs and how fast it answers, measured as a user
// would: the executable in a pseudo-terminal on the simulated board, its processor time and
// memory read from /proc. Then its memory off a terminal under endless input, beside the same
// run with no input after the "1" that starts it.
#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <fstream>
#include <string>
#include <vector>

#include "realmode/host/devices/monotonic_clock.h"

namespace {
constexpr int terminalRows = 30;
constexpr int terminalColumns = 115;
constexpr int answerKeys = 12;
constexpr int64_t quietSecondsOfRun = 12;
constexpr int memorySamples = 10;
constexpr int64_t settleMicroseconds = 2000000;
constexpr int64_t afterCountdownMicroseconds = 300000;  // keys go in well inside a second
constexpr int64_t giveUpMicroseconds = 10000000;

[[noreturn]] void die(const char* what) {
  fprintf(stderr, "crossing_idle_run: %s\n", what);
  exit(1);
}

// Bytes from fd until text has arrived (or until the limit), appended to seen.
bool readUntil(int fd, std::string& seen, const std::string& text, int64_t limitMicroseconds) {
  int64_t deadline = monotonicMicroseconds() + limitMicroseconds;
  while (seen.find(text) == std::string::npos) {
    int64_t left = deadline - monotonicMicroseconds();
    if (left <= 0) return false;
    pollfd ready{fd, POLLIN, 0};
    if (poll(&ready, 1, static_cast<int>(left / 1000) + 1) <= 0) continue;
    char buffer[4096];
    ssize_t n = read(fd, buffer, sizeof buffer);
    if (n <= 0) return false;
    seen.append(buffer, static_cast<size_t>(n));
  }
  return true;
}

// Everything that arrives within the time, dropped.
void drainFor(int fd, int64_t microseconds) {
  std::string ignored;
  readUntil(fd, ignored, std::string(1, '\0'), microseconds);
}

// Processor time of a process so far, in nanoseconds (the first field of schedstat).
int64_t processorNanoseconds(pid_t pid) {
  std::ifstream schedstat("/proc/" + std::to_string(pid) + "/schedstat");
  int64_t onCpu = 0;
  schedstat >> onCpu;
  return onCpu;
}

// A field of /proc/PID/status in kB (VmRSS, VmHWM).
long statusKilobytes(pid_t pid, const std::string& field) {
  std::ifstream status("/proc/" + std::to_string(pid) + "/status");
  std::string line;
  while (std::getline(status, line))
    if (line.rfind(field + ":", 0) == 0) return atol(line.c_str() + field.size() + 1);
  return -1;
}

struct Spread {
  double median, max;
};

Spread spreadOf(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  return Spread{values[values.size() / 2], values.back()};
}

void endChild(pid_t pid) {
  kill(pid, SIGTERM);
  waitpid(pid, nullptr, 0);
}

void runInTerminal() {
  winsize size{terminalRows, terminalColumns, 0, 0};
  int master;
  pid_t crossing = forkpty(&master, nullptr, nullptr, &size);
  if (crossing < 0) die("forkpty failed");
  if (crossing == 0) {
    setenv("TERM", "xterm", 1);
    execl(CROSSING_EXECUTABLE, "crossing", static_cast<char*>(nullptr));
    _exit(127);
  }
  std::string seen;
  if (!readUntil(master, seen, "Selecione sua opcao", giveUpMicroseconds)) die("no menu");
  if (write(master, "1", 1) != 1) die("cannot type");
  if (!readUntil(master, seen, "F1  vehicle on road LO", giveUpMicroseconds)) die("no run");
  drainFor(master, settleMicroseconds);

  // A vehicle key typed mid-second, timed until its count reaches the terminal: the first bytes
  // after the key, as nothing else changes then.
  std::vector<double> answers;
  for (int count = 1; count <= answerKeys; ++count) {
    std::string countdown;
    readUntil(master, countdown, "\x1b[", giveUpMicroseconds);  // the next second's update
    drainFor(master, afterCountdownMicroseconds);
    std::string answer;
    int64_t typed = monotonicMicroseconds();
    if (write(master, "a", 1) != 1) die("cannot type");
    // Only the cells that changed come: the last digit of the count at least.
    if (!readUntil(master, answer, std::to_string(count % 10), giveUpMicroseconds))
      die("no answer");
    answers.push_back((monotonicMicroseconds() - typed) / 1000.0);
  }

  drainFor(master, settleMicroseconds);
  int64_t cpuBefore = processorNanoseconds(crossing);
  int64_t wallBefore = monotonicMicroseconds();
  drainFor(master, quietSecondsOfRun * 1000000);
  double cpuSeconds = (processorNanoseconds(crossing) - cpuBefore) / 1e9;
  double wallSeconds = (monotonicMicroseconds() - wallBefore) / 1e6;
  long peak = statusKilobytes(crossing, "VmHWM");

  Spread answer = spreadOf(answers);
  printf("crossing in a %dx%d pseudo-terminal, simulated board, during a run:\n", terminalColumns,
         terminalRows);
  printf("  processor time: %.3f ms in %.1f s of the run, %.4f%% of one core\n", cpuSeconds * 1e3,
         wallSeconds, 100 * cpuSeconds / wallSeconds);
  printf(
      "  vehicle key written to the terminal to its count arriving, %d keys: median %.3f ms, "
      "max %.3f ms\n",
      answerKeys, answer.median, answer.max);
  printf("  peak memory (VmHWM): %ld kB\n", peak);
  endChild(crossing);
  close(master);
}

// crossing off a terminal with "1" and then, endlessly or never, zero bytes on its input.
pid_t startOffTerminal(bool endless, pid_t& writer) {
  int input[2];
  if (pipe(input) != 0) die("pipe failed");
  writer = fork();
  if (writer == 0) {
    close(input[0]);
    signal(SIGPIPE, SIG_DFL);
    if (write(input[1], "1", 1) != 1) _exit(1);
    static const char zeros[4096] = {};
    while (endless && write(input[1], zeros, sizeof zeros) > 0) {
    }
    pause();  // no input after the "1": the pipe stays open
    _exit(0);
  }
  pid_t crossing = fork();
  if (crossing == 0) {
    dup2(input[0], STDIN_FILENO);
    int null = open("/dev/null", O_WRONLY);
    dup2(null, STDOUT_FILENO);
    close(input[0]);
    close(input[1]);
    execl(CROSSING_EXECUTABLE, "crossing", static_cast<char*>(nullptr));
    _exit(127);
  }
  close(input[0]);
  close(input[1]);
  return crossing;
}

void memoryOffTerminal(bool endless) {
  pid_t writer;
  pid_t crossing = startOffTerminal(endless, writer);
  std::vector<long> rss;
  for (int i = 0; i < memorySamples; ++i) {
    sleep(1);
    rss.push_back(statusKilobytes(crossing, "VmRSS"));
  }
  long peak = statusKilobytes(crossing, "VmHWM");
  printf("  %s\n    VmRSS after 1 s %ld kB, after %d s %ld kB, most %ld kB; VmHWM %ld kB\n",
         endless ? "endless input, as (printf 1; cat /dev/zero) | crossing"
                 : "no input after the 1, as (printf 1; sleep 60) | crossing",
         rss.front(), memorySamples, rss.back(), *std::max_element(rss.begin(), rss.end()), peak);
  endChild(crossing);
  endChild(writer);
}
}  // namespace

int main() {
  runInTerminal();
  printf("crossing off a terminal, a run started by \"1\", memory once a second for %d s:\n",
         memorySamples);
  memoryOffTerminal(false);
  memoryOffTerminal(true);
  return 0;
}
