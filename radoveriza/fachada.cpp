// The two native methods of the Java class remote.Fachada. They keep no state, ignore the JNI
// environment and the class reference, and never call back into the virtual machine.
#include <jni.h>
#include <stdint.h>

#include "radoveriza/performance_counter.h"

extern "C" {

// Holds the calling thread for one second of the performance counter: spins without sleeping
// until a reading lies strictly beyond start plus one second's counts.
JNIEXPORT void JNICALL Java_remote_Fachada_waitOneSecond(JNIEnv*, jclass) {
  const int64_t frequency = radoveriza::counterFrequency();
  const int64_t target = radoveriza::readCounter() + frequency;
  while (radoveriza::readCounter() <= target) {
  }
}

// minutes * 60 + seconds in 32-bit two's complement; the sum wraps on overflow, computed
// unsigned so that the wrap is defined.
JNIEXPORT jint JNICALL Java_remote_Fachada_getTime(JNIEnv*, jclass, jint minutes, jint seconds) {
  constexpr uint32_t secondsPerMinute = 60;
  return static_cast<jint>(static_cast<uint32_t>(minutes) * secondsPerMinute +
                           static_cast<uint32_t>(seconds));
}

}  // extern "C"
