// How long crossing takes to reach its menu on a terminal, beside the floor: a bare ncurses
// program that only takes the terminal and writes the same line. Each is started in a
// pseudo-terminal in turn, timed from the fork to the menu's text arriving on the terminal,
// and ended by closing the terminal; medians of many starts, and their ratio.
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <stdio.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <iterator>
#include <string>
#include <vector>

#include "realmode/host/devices/monotonic_clock.h"

namespace {
constexpr int starts = 200;  // of each program
constexpr int64_t giveUpMicroseconds = 5000000;
const char* const menuText = "Selecione sua opcao (1, 2 ou 3)";

[[noreturn]] void die(const char* what) {
  fprintf(stderr, "crossing_startup: %s\n", what);
  exit(1);
}

// Microseconds from the fork to the menu's text on the terminal.
int64_t startToMenu(const char* executable) {
  winsize size{30, 115, 0, 0};
  int master = -1;
  int64_t start = monotonicMicroseconds();
  pid_t child = forkpty(&master, nullptr, nullptr, &size);
  if (child < 0) die("forkpty failed");
  if (child == 0) {
    setenv("TERM", "xterm-256color", 1);
    execl(executable, executable, static_cast<char*>(nullptr));
    _exit(127);
  }
  std::string seen;
  int64_t arrived = -1;
  while (arrived < 0) {
    int64_t left = start + giveUpMicroseconds - monotonicMicroseconds();
    if (left <= 0) die("no menu within 5 s");
    pollfd ready{master, POLLIN, 0};
    if (poll(&ready, 1, static_cast<int>(left / 1000) + 1) <= 0) continue;
    char buffer[8192];
    ssize_t n = read(master, buffer, sizeof buffer);
    if (n <= 0) die("the terminal closed before the menu");
    seen.append(buffer, static_cast<size_t>(n));
    if (seen.find(menuText) != std::string::npos) arrived = monotonicMicroseconds();
  }
  close(master);  // the terminal goes away: the program ends
  int status = 0;
  waitpid(child, &status, 0);
  return arrived - start;
}

double median(std::vector<int64_t> values) {
  std::sort(values.begin(), values.end());
  return static_cast<double>(values[values.size() / 2]);
}
}  // namespace

// argv[1]: another crossing executable to time, the build's by default.
int main(int argc, char** argv) {
  signal(SIGPIPE, SIG_IGN);
  const char* const programs[] = {argc > 1 ? argv[1] : CROSSING_EXECUTABLE, BARE_CURSES_EXECUTABLE,
                                  BARE_CURSES_CXX_EXECUTABLE};
  std::vector<int64_t> times[std::size(programs)];
  for (const char* program : programs) startToMenu(program);  // their files in the page cache
  for (int i = 0; i < starts; ++i)  // in turn, so that a slower moment of the machine hits all
    for (size_t p = 0; p < std::size(programs); ++p) times[p].push_back(startToMenu(programs[p]));
  const double crossing = median(times[0]), floor = median(times[1]), cxxFloor = median(times[2]);
  printf("start to the menu on a terminal, median of %d starts each:\n", starts);
  printf("  crossing                      %.2f ms\n", crossing / 1000);
  printf("  bare ncurses program (floor)  %.2f ms   crossing / floor %.2f (goal: 1.2 at most)\n",
         floor / 1000, crossing / floor);
  printf("  the same with C++'s library   %.2f ms   crossing / it %.2f; its own / floor %.2f\n",
         cxxFloor / 1000, crossing / cxxFloor, cxxFloor / floor);
  return 0;
}
