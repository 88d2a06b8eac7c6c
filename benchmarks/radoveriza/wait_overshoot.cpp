// How far past one second waitOneSecond returns, called directly from C++ and timed on the same
// counter that it spins on: the median of 20 calls, beside the cost of one counter read.
#include <jni.h>

#include <algorithm>
#include <cstdio>
#include <vector>

#include "radoveriza/performance_counter.h"

extern "C" JNIEXPORT void JNICALL Java_remote_Fachada_waitOneSecond(JNIEnv*, jclass);

namespace {

constexpr int waitCalls = 20;
constexpr int timedReads = 10000000;

double nsPerCounterRead(double nsPerCount) {
  int64_t start = radoveriza::readCounter();
  for (int i = 0; i < timedReads; ++i) radoveriza::readCounter();
  return double(radoveriza::readCounter() - start) * nsPerCount / timedReads;
}

}  // namespace

int main() {
  const int64_t frequency = radoveriza::counterFrequency();
  const double nsPerCount = 1e9 / double(frequency);
  std::vector<int64_t> overshoots;
  for (int i = 0; i < waitCalls; ++i) {
    int64_t start = radoveriza::readCounter();
    Java_remote_Fachada_waitOneSecond(nullptr, nullptr);
    overshoots.push_back(radoveriza::readCounter() - start - frequency);
  }
  std::sort(overshoots.begin(), overshoots.end());
  std::printf("waitOneSecond from C++ (%s), %d calls: overshoot beyond one second\n",
              RADOVERIZA_BENCHMARK_KIND, waitCalls);
  std::printf("  median %.0f ns, min %.0f ns, max %.0f ns; one counter read %.1f ns\n",
              overshoots[waitCalls / 2] * nsPerCount, overshoots.front() * nsPerCount,
              overshoots.back() * nsPerCount, nsPerCounterRead(nsPerCount));
}
