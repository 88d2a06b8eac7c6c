// The two native methods over a scripted counter: where waitOneSecond stops, and getTime's
// arithmetic (run under the sanitizers, which catch a signed overflow).
#include <gtest/gtest.h>
#include <jni.h>

#include <climits>
#include <vector>

#include "radoveriza/performance_counter.h"

extern "C" {
void Java_remote_Fachada_waitOneSecond(JNIEnv*, jclass);
jint Java_remote_Fachada_getTime(JNIEnv*, jclass, jint minutes, jint seconds);
}

namespace {

// The counter that the library reads in this test: a fixed frequency and a script of readings.
struct ScriptedCounter {
  int64_t frequency = 0;
  std::vector<int64_t> readings;
  size_t reads = 0;
} counter;

}  // namespace

namespace radoveriza {

int64_t counterFrequency() { return counter.frequency; }

int64_t readCounter() {
  if (counter.reads == counter.readings.size()) {
    ADD_FAILURE() << "read beyond the script";
    return INT64_MAX;  // ends the wait
  }
  return counter.readings[counter.reads++];
}

}  // namespace radoveriza

namespace {

TEST(WaitOneSecond, ReturnsAtTheFirstReadingBeyondStartPlusFrequency) {
  struct Case {
    const char* what;
    int64_t frequency;
    std::vector<int64_t> readings;  // the first is the start; the wait ends at the last
  } const cases[] = {
      {"a reading equal to the target goes on", 10, {100, 109, 110, 111}},
      {"several equal readings all go on", 10, {100, 110, 110, 110, 125}},
      {"the first reading after the start may be enough", 10, {100, 1000}},
      {"negative counts compare signed", 10, {-5, 4, 5, 6}},
      {"a performance counter's large counts", 10000000, {INT64_MAX / 2, INT64_MAX / 2 + 10000001}},
      {"nanosecond counts", 1000000000, {5, 999999999, 1000000005, 1000000006}},
  };
  for (const Case& c : cases) {
    counter = {c.frequency, c.readings, 0};
    Java_remote_Fachada_waitOneSecond(nullptr, nullptr);
    EXPECT_EQ(counter.reads, c.readings.size()) << c.what;
  }
}

TEST(GetTime, MinutesAndSecondsInTwosComplementWithoutRangeChecks) {
  struct Case {
    jint minutes, seconds, expected;
  } const cases[] = {
      {2, 5, 125},
      {1, 60, 120},
      {-1, 30, -30},
      {35791394, 7, INT_MAX},
      {35791394, 8, INT_MIN},          // one beyond the largest int wraps to the smallest
      {-35791394, -9, INT_MAX},        // one below the smallest wraps to the largest
      {INT_MAX, 0, -60},               // the product alone overflows
      {INT_MIN, 0, 0},                 // INT_MIN * 60 is a multiple of 2^32
      {INT_MAX, INT_MAX, 2147483587},  // the product wraps to -60, the sum is back in range
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Java_remote_Fachada_getTime(nullptr, nullptr, c.minutes, c.seconds), c.expected)
        << "getTime(" << c.minutes << ", " << c.seconds << ")";
  }
}

}  // namespace
