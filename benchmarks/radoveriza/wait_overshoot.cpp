// How far past one second waitOneSecond returns, called directly from C++ and timed on the same
// counter that it spins on: the median of 20 calls, beside the cost of one counter read. Beside
// that caller-side figure stands the library's own lateness: its last counter reading (the one
// that ended the spin) minus its target, start plus one second's counts. The difference between
// the two is time spent after the last reading, in returning and in the caller.
#include <dlfcn.h>
#include <jni.h>
#include <time.h>

#include <algorithm>
#include <cstdio>
#include <vector>

#include "radoveriza/performance_counter.h"

extern "C" JNIEXPORT void JNICALL Java_remote_Fachada_waitOneSecond(JNIEnv*, jclass);

namespace {

constexpr int waitCalls = 20;
constexpr int timedReads = 10000000;
constexpr int64_t nanosecondsPerSecond = 1000000000;

// The monotonic readings of this process, the library's included, as the interposed
// clock_gettime below sees them.
struct Readings {
  bool armed = false;    // the next reading is the library's start
  int64_t start = 0;     // the library's first reading of a wait
  int64_t previous = 0;  // the reading before the last
  int64_t last = 0;
};
Readings readings;

double nsPerCounterRead(double nsPerCount) {
  int64_t start = radoveriza::readCounter();
  for (int i = 0; i < timedReads; ++i) radoveriza::readCounter();
  return double(radoveriza::readCounter() - start) * nsPerCount / timedReads;
}

struct Figures {
  double median, min, max;
};

Figures figuresOf(std::vector<int64_t> values, double nsPerCount) {
  std::sort(values.begin(), values.end());
  return Figures{values[values.size() / 2] * nsPerCount, values.front() * nsPerCount,
                 values.back() * nsPerCount};
}

}  // namespace

// Defined in the executable, this clock_gettime comes before the C library's for the shared
// library too: every reading of the wait passes here on its way to the real one.
extern "C" int clock_gettime(clockid_t clock, timespec* now) {
  using ClockGettime = int (*)(clockid_t, timespec*);
  static const auto real = reinterpret_cast<ClockGettime>(dlsym(RTLD_NEXT, "clock_gettime"));
  int result = real(clock, now);
  if (clock == CLOCK_MONOTONIC && result == 0) {
    int64_t reading = int64_t(now->tv_sec) * nanosecondsPerSecond + now->tv_nsec;
    if (readings.armed) readings.start = reading;
    readings.armed = false;
    readings.previous = readings.last;
    readings.last = reading;
  }
  return result;
}

int main() {
  const int64_t frequency = radoveriza::counterFrequency();
  const double nsPerCount = 1e9 / double(frequency);
  std::vector<int64_t> overshoots, lateness;
  // Each call's figures as it ends (the 20 calls take 20 seconds), between the calls.
  std::setvbuf(stdout, nullptr, _IOLBF, 0);
  std::printf("waitOneSecond from C++ (%s), %d calls\n", RADOVERIZA_BENCHMARK_KIND, waitCalls);
  for (int i = 0; i < waitCalls; ++i) {
    int64_t start = radoveriza::readCounter();
    readings.armed = true;
    Java_remote_Fachada_waitOneSecond(nullptr, nullptr);
    overshoots.push_back(radoveriza::readCounter() - start - frequency);
    lateness.push_back(readings.previous - (readings.start + frequency));
    std::printf("  call %2d: caller's overshoot %.0f ns, library's lateness %.0f ns\n", i + 1,
                overshoots.back() * nsPerCount, lateness.back() * nsPerCount);
  }
  Figures caller = figuresOf(overshoots, nsPerCount);
  Figures library = figuresOf(lateness, nsPerCount);
  std::printf("  caller's overshoot beyond one second: median %.0f ns, min %.0f ns, max %.0f ns\n",
              caller.median, caller.min, caller.max);
  std::printf(
      "  library's lateness, its last reading minus its target: median %.0f ns, "
      "min %.0f ns, max %.0f ns\n",
      library.median, library.min, library.max);
  std::printf("  one counter read %.1f ns\n", nsPerCounterRead(nsPerCount));
}
