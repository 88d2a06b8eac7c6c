#include "realmode/host/lab/parallel_runs.h"

#include <errno.h>
#include <poll.h>
#include <string.h>

#include <algorithm>
#include <numeric>
#include <thread>
#include <type_traits>

#include "realmode/host/lab/forked_result.h"
#include "realmode/host/lab/simulated_run.h"
#include "realmode/host/text/message_text.h"
#include "realmode/host/text/translate.h"
#include "realmode/host/text/write_all.h"

static_assert(std::is_trivially_copyable_v<TrafficSummary>, "a summary crosses a pipe as bytes");

namespace {
constexpr int childFailedStatus = 1;
constexpr int runFailedStatus = 2;  // the child's pipe holds the run's error instead

// A run's process and its place among the requests.
struct RunChild {
  size_t index;
  ForkedResult process;
};

// Starts the run's process; false with the reason in error. The child writes the summary's
// bytes, or a run that could not be made writes its error, said once, by the parent's caller.
bool startRun(const RunRequest& request, size_t index, RunChild& child, std::string& error) {
  child.index = index;
  auto run = [&request](int resultPipe) {
    TrafficSummary result;
    std::string problem;
    if (!simulateOnce(request, result, problem))
      return writeAll(resultPipe, problem.data(), problem.size()) == 0 ? runFailedStatus
                                                                       : childFailedStatus;
    return writeAll(resultPipe, reinterpret_cast<const char*>(&result), sizeof result) == 0
               ? 0
               : childFailedStatus;
  };
  if (startForked(run, child.process)) return true;
  error = formatted(_("cannot start a process for a run: %s"), strerror(errno));
  return false;
}

// The summary of a child whose pipe has closed; false with the reason in error.
bool finishRun(RunChild& child, uint64_t seed, TrafficSummary& summary, std::string& error) {
  const int exitStatus = finishForked(child.process);
  const std::string& bytes = child.process.bytes;
  if (exitStatus == 0 && bytes.size() == sizeof summary) {
    memcpy(&summary, bytes.data(), sizeof summary);
    return true;
  }
  error = exitStatus == runFailedStatus && !bytes.empty()
              ? bytes
              : formatted(_("a simulated run's process ended without its summary (seed %llu)"),
                          static_cast<unsigned long long>(seed));
  return false;
}

// A run's work grows with its vehicles, and faster than them near capacity, where queues stand.
double vehiclesOf(const RunRequest& request) {
  const PerRoad<double>& rates = request.traffic.vehiclesPerMinute;
  return (rates[trafficLO] + rates[trafficNS]) * double(request.durationMicroseconds);
}

// The order in which to start the runs: the most vehicles first, so that the last ones to
// finish are short and no core waits long at the end on one long run.
std::vector<size_t> longestFirst(const std::vector<RunRequest>& requests) {
  std::vector<size_t> order(requests.size());
  std::iota(order.begin(), order.end(), size_t{0});
  std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) {
    return vehiclesOf(requests[a]) > vehiclesOf(requests[b]);
  });
  return order;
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
  const std::vector<size_t> order = longestFirst(requests);
  const size_t most = threads < 1 ? 1 : static_cast<size_t>(threads);
  std::vector<RunChild> running;
  std::vector<pollfd> pipes;
  size_t next = 0, done = 0;
  bool failed = false;
  for (;;) {
    while (!failed && next < requests.size() && running.size() < most) {
      RunChild child;
      if (!startRun(requests[order[next]], order[next], child, error)) {
        failed = true;
        break;
      }
      running.push_back(std::move(child));
      ++next;
    }
    if (running.empty()) return !failed;
    pipes.clear();
    for (const RunChild& child : running) pipes.push_back({child.process.pipe, POLLIN, 0});
    if (poll(pipes.data(), pipes.size(), -1) < 0 && errno != EINTR) {
      // Cannot wait on the pipes: wait on each child in turn instead.
      for (pollfd& end : pipes) end.revents = POLLIN;
    }
    for (size_t i = running.size(); i-- > 0;) {
      if (pipes[i].revents == 0) continue;
      RunChild& child = running[i];
      if (!readForked(child.process)) continue;
      std::string problem;
      const bool good =
          finishRun(child, requests[child.index].seed, summaries[child.index], problem);
      if (!good && !failed) {
        failed = true;
        error = problem;
      }
      ++done;
      if (good && progress) progress(done, requests.size());
      running.erase(running.begin() + static_cast<std::ptrdiff_t>(i));
    }
  }
}
