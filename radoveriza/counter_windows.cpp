// The performance counter of the Windows kernel.
#include <windows.h>

#include "radoveriza/performance_counter.h"

namespace radoveriza {

int64_t counterFrequency() {
  LARGE_INTEGER frequency;
  QueryPerformanceFrequency(&frequency);
  return frequency.QuadPart;
}

int64_t readCounter() {
  LARGE_INTEGER count;
  QueryPerformanceCounter(&count);
  return count.QuadPart;
}

}  // namespace radoveriza
