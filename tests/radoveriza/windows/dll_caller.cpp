// Loads radoveriza.dll the way a 32-bit Windows JVM does, finds both exports by their decorated
// names and calls them with the standard-call convention: checks the results, that each call
// removes its own arguments from the stack, and the one-second wait on the performance counter.
// Exit status 0 when every check passes.
#include <stdint.h>
#include <stdio.h>
#include <windows.h>

namespace {

using GetTime = int32_t(__stdcall*)(void* env, void* cls, int32_t minutes, int32_t seconds);
using WaitOneSecond = void(__stdcall*)(void* env, void* cls);

constexpr char libraryName[] = "radoveriza.dll";
constexpr char getTimeName[] = "_Java_remote_Fachada_getTime@16";
constexpr char waitOneSecondName[] = "_Java_remote_Fachada_waitOneSecond@8";
// A wait that returns later than this, in seconds, is reported as too long.
constexpr double longestWait = 1.25;

int failures = 0;

void check(bool ok, const char* what) {
  printf("%s: %s\n", ok ? "ok" : "FAILED", what);
  if (!ok) ++failures;
}

uintptr_t stackPointer() {
  uintptr_t esp;
  asm volatile("movl %%esp, %0" : "=r"(esp) : : "memory");
  return esp;
}

// Through void*: FARPROC is a function type of its own, and a direct cast draws a warning.
template <typename Function>
Function findExport(HMODULE library, const char* name) {
  return reinterpret_cast<Function>(reinterpret_cast<void*>(GetProcAddress(library, name)));
}

int64_t counterNow() {
  LARGE_INTEGER now;
  QueryPerformanceCounter(&now);
  return now.QuadPart;
}

void checkGetTime(GetTime getTime) {
  struct Case {
    int32_t minutes, seconds, expected;
  } const cases[] = {
      {2, 5, 125},
      {0, 59, 59},
      {1, 60, 120},
      {-1, 0, -60},
      {-1, 30, -30},
      {35791394, 7, INT32_MAX},
      {35791394, 8, INT32_MIN},  // one beyond the largest int wraps
      {INT32_MAX, 0, -60},
  };
  for (const Case& c : cases) {
    uintptr_t before = stackPointer();
    int32_t result = getTime(nullptr, nullptr, c.minutes, c.seconds);
    uintptr_t after = stackPointer();
    char what[128];
    snprintf(what, sizeof what, "getTime(%ld, %ld) = %ld, expected %ld", long(c.minutes),
             long(c.seconds), long(result), long(c.expected));
    check(result == c.expected, what);
    check(before == after, "getTime removes its 16 bytes of arguments");
  }
}

void checkWaitOneSecond(WaitOneSecond waitOneSecond) {
  LARGE_INTEGER frequency;
  QueryPerformanceFrequency(&frequency);
  uintptr_t before = stackPointer();
  int64_t start = counterNow();
  waitOneSecond(nullptr, nullptr);
  int64_t end = counterNow();
  uintptr_t after = stackPointer();
  double seconds = double(end - start) / double(frequency.QuadPart);
  char what[128];
  snprintf(what, sizeof what, "waitOneSecond took %.6f s, at least 1 and below %.2f", seconds,
           longestWait);
  check(end - start > frequency.QuadPart && seconds < longestWait, what);
  check(before == after, "waitOneSecond removes its 8 bytes of arguments");
}

}  // namespace

int main() {
  HMODULE library = LoadLibraryA(libraryName);
  if (!library) {
    fprintf(stderr, "dll_caller: cannot load %s (error %lu)\n", libraryName, GetLastError());
    return 1;
  }
  auto getTime = findExport<GetTime>(library, getTimeName);
  auto waitOneSecond = findExport<WaitOneSecond>(library, waitOneSecondName);
  check(getTime != nullptr, getTimeName);
  check(waitOneSecond != nullptr, waitOneSecondName);
  if (getTime) checkGetTime(getTime);
  if (waitOneSecond) checkWaitOneSecond(waitOneSecond);
  FreeLibrary(library);
  return failures == 0 ? 0 : 1;
}
