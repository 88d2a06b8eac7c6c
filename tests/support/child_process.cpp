/*
 * Polls a child process until it ends or its time limit passes, and reads whole files as raw
 * bytes.
 */
#include "tests/support/child_process.h"

#include <signal.h>
#include <sys/wait.h>

#include <fstream>
#include <iterator>
#include <thread>

namespace {
constexpr std::chrono::milliseconds waitStep{2};
}  // namespace

ChildEnd waitForChild(pid_t pid, std::chrono::milliseconds limit) {
  auto deadline = std::chrono::steady_clock::now() + limit;
  int status = 0;
  while (waitpid(pid, &status, WNOHANG) == 0) {
    if (std::chrono::steady_clock::now() >= deadline) {
      kill(pid, SIGKILL);
      // SIGKILL cannot be caught or ignored, so this blocking wait ends, and it reaps the child so
      // that no zombie remains.
      waitpid(pid, &status, 0);
      return ChildEnd{true, status};
    }
    std::this_thread::sleep_for(waitStep);
  }
  return ChildEnd{false, status};
}

std::string readWholeFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}
