#include "realmode/host/lab/parallel_runs.h"

#include <errno.h>
#include <string.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <mutex>
#include <thread>
#include <type_traits>

#include "realmode/host/lab/simulated_run.h"
#include "realmode/host/text/message_text.h"
#include "realmode/host/text/translate.h"
#include "realmode/host/text/write_all.h"

static_assert(std::is_trivially_copyable_v<TrafficSummary>, "a summary crosses a pipe as bytes");

namespace {
constexpr int childFailedStatus = 1;
constexpr int runFailedStatus = 2;  // the child's pipe holds the run's error instead

// All that the child writes on the pipe, until it closes it.
std::string readAll(int fd) {
  std::string bytes;
  char buffer[4096];
  for (;;) {
    ssize_t n = read(fd, buffer, sizeof buffer);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return bytes;
    bytes.append(buffer, static_cast<size_t>(n));
  }
}

// One run in a child process; false with the reason in error. The child writes the summary's
// bytes, or a run that could not be made writes its error, said once, by the parent's caller.
bool runInChild(const RunRequest& request, TrafficSummary& summary, std::string& error) {
  int pipeEnds[2];
  if (pipe(pipeEnds) != 0) {
    error = formatted(_("cannot make a pipe for a run: %s"), strerror(errno));
    return false;
  }
  pid_t child = fork();
  if (child < 0) {
    error = formatted(_("cannot start a process for a run: %s"), strerror(errno));
    close(pipeEnds[0]);
    close(pipeEnds[1]);
    return false;
  }
  if (child == 0) {
    close(pipeEnds[0]);
    TrafficSummary result;
    std::string problem;
    if (!simulateOnce(request, result, problem))
      _exit(writeAll(pipeEnds[1], problem.data(), problem.size()) == 0 ? runFailedStatus
                                                                       : childFailedStatus);
    bool written =
        writeAll(pipeEnds[1], reinterpret_cast<const char*>(&result), sizeof result) == 0;
    _exit(written ? 0 : childFailedStatus);
  }
  close(pipeEnds[1]);
  const std::string bytes = readAll(pipeEnds[0]);
  close(pipeEnds[0]);
  int status = 0;
  while (waitpid(child, &status, 0) < 0 && errno == EINTR) {
  }
  const int exitStatus = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  if (exitStatus == 0 && bytes.size() == sizeof summary) {
    memcpy(&summary, bytes.data(), sizeof summary);
    return true;
  }
  error = exitStatus == runFailedStatus && !bytes.empty()
              ? bytes
              : formatted(_("a simulated run's process ended without its summary (seed %llu)"),
                          static_cast<unsigned long long>(request.seed));
  return false;
}
}  // namespace

int allCores() {
  unsigned cores = std::thread::hardware_concurrency();
  return cores == 0 ? 1 : static_cast<int>(cores);
}

bool simulateInParallel(const std::vector<RunRequest>& requests, int threads,
                        std::vector<TrafficSummary>& summaries, std::string& error,
                        const RunsProgress& progress) {
  summaries.assign(requests.size(), TrafficSummary{});
  std::atomic<size_t> next{0};
  std::atomic<bool> failed{false};
  size_t done = 0;
  std::mutex lock;
  auto work = [&] {
    for (size_t i; !failed && (i = next++) < requests.size();) {
      std::string problem;
      bool good = runInChild(requests[i], summaries[i], problem);
      std::lock_guard<std::mutex> guard(lock);
      if (!good && !failed.exchange(true)) error = problem;
      ++done;
      if (good && progress) progress(done, requests.size());
    }
  };
  std::vector<std::thread> pool;
  size_t count = std::min(static_cast<size_t>(threads < 1 ? 1 : threads), requests.size());
  for (size_t t = 1; t < count; ++t) pool.emplace_back(work);
  work();
  for (std::thread& thread : pool) thread.join();
  return !failed;
}
