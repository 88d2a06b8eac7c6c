// Waiting for a child process under a time limit, and reading what it wrote: shared by the
// tests that run real executables, so that no test can hang on a program that never ends.
#pragma once

#include <sys/types.h>

#include <chrono>
#include <filesystem>
#include <string>

struct ChildEnd {
  bool timedOut;  // killed with SIGKILL at the limit
  int status;     // as waitpid gives it, when not timed out
};

// SIGKILL rather than SIGTERM at the limit: an emulator may take SIGTERM as a quit request.
ChildEnd waitForChild(pid_t pid, std::chrono::milliseconds limit);

std::string readWholeFile(const std::filesystem::path& path);
