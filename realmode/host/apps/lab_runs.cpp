/*
 * Carries out simulated runs on virtual time and prints their results on standard output.
 * simulateRuns chooses between a sweep, repeated runs and one run. The first two build a list of
 * run requests, pass it to runAll, which spreads it over threads and shows progress, and turn the
 * summaries into text; with a precision target, runToPrecision calls runAll in batches instead. A
 * single run opens its own devices and can also write a time series. Errors are reported where
 * they are met, and what travels up is an exit status.
 */
#include "realmode/host/apps/lab_runs.h"

#include <errno.h>
#include <stdio.h>
#include <string.h>
#include <unistd.h>

#include <chrono>
#include <iostream>
#include <string>
#include <vector>

#include "realmode/host/lab/lab_words.h"
#include "realmode/host/lab/parallel_runs.h"
#include "realmode/host/lab/precise_runs.h"
#include "realmode/host/lab/simulated_run.h"
#include "realmode/host/lab/sweep.h"
#include "realmode/host/rig/crossing_devices.h"
#include "realmode/host/rig/run_requests.h"
#include "realmode/host/text/host_facts.h"
#include "realmode/host/text/message_text.h"
#include "realmode/host/text/standard_streams.h"
#include "realmode/host/text/translate.h"

namespace {
using Clock = std::chrono::steady_clock;
constexpr auto progressAfter = std::chrono::seconds(1);
constexpr auto progressEvery = std::chrono::milliseconds(100);

// The flush brings out an error that buffering would otherwise hide until the program exits.
// `what` comes untranslated and is translated only for the message.
int written(const std::string& text, const char* what) {
  if (fputs(text.c_str(), stdout) < 0 || fflush(stdout) != 0) {
    // TRANSLATORS: what could not be written ("the summary", "the sweep"), and why.
    reportError(formatted(_("cannot write %s: %s"), _(what), strerror(errno)));
    return outputFailedExitStatus;
  }
  return 0;
}

// On a terminal, a line on stderr with the runs done, once the runs have taken a second.
class ProgressLine {
 public:
  explicit ProgressLine(const char* what)
      : what_(what), shown_(isatty(STDERR_FILENO) == 1), start_(Clock::now()) {}
  ~ProgressLine() {
    // Overwrites the line with as many blanks as fprintf last counted, then returns to the first
    // column, so that what follows starts on an empty line.
    if (drawn_) fprintf(stderr, "\r%*s\r", static_cast<int>(width_), "");
  }
  void update(size_t done, size_t total) {
    auto now = Clock::now();
    if (!shown_ || now - start_ < progressAfter || now - last_ < progressEvery) return;
    last_ = now;
    drawn_ = true;
    double seconds = std::chrono::duration<double>(now - start_).count();
    width_ = static_cast<size_t>(
        fprintf(stderr, "\r%s",
                formatted(_(labWords::progressLine), _(what_), done, total, seconds).c_str()));
  }

 private:
  const char* what_;
  bool shown_;
  bool drawn_ = false;
  size_t width_ = 0;
  Clock::time_point start_, last_;
};

bool runAll(const CrossingOptions& options, const std::vector<RunRequest>& requests,
            std::vector<TrafficSummary>& summaries, const char* what) {
  // Each call has a progress line of its own, so with a precision target the second of silence
  // starts again with every batch.
  ProgressLine progress(what);
  int threads = options.threads.value_or(allCores());
  std::string error;
  bool good = simulateInParallel(requests, threads, summaries, error,
                                 [&](size_t done, size_t total) { progress.update(done, total); });
  // The error is reported here, so callers only turn false into an exit status.
  if (!good) reportError(error);
  return good;
}

int oneRun(const CrossingOptions& options, uint64_t seed) {
  // Declared before the devices and so destroyed after them: the lambda's reference to the clock
  // stays valid for as long as they exist.
  VirtualClock clock = simulationClock();
  CrossingDevices devices;
  std::string error;
  if (!devices.open(
          options, options.simulateMicroseconds, seed, [&] { return clock.elapsed(); }, error)) {
    reportError(error);
    return badUsageExitStatus;
  }
  FILE* series = nullptr;
  const std::string& seriesFile = options.seriesFile;
  // Opened before the run, so a path that can't be written ends the program before any simulating.
  // Mode "w" empties an existing file even if the run then fails.
  if (!seriesFile.empty() && (series = fopen(seriesFile.c_str(), "w")) == nullptr) {
    reportError(
        formatted(_("cannot write the series to %s: %s"), seriesFile.c_str(), strerror(errno)));
    return badUsageExitStatus;
  }
  std::string rows;
  RunRequest request = runRequest(options, options, seed);
  request.anchorsInProcessesOfTheirOwn = true;  // a run alone: the other cores are idle
  SimulatedRun run = runSimulatedWithSeries(request, devices.boardTraffic(), devices.attacher(),
                                            clock, options.seriesStepMicroseconds, rows);
  if (!run.error.empty()) {
    if (series) fclose(series);
    reportError(run.error);
    return badUsageExitStatus;
  }
  int status = 0;
  // fclose stands first in the condition so that it runs even after a failed fputs, and its result
  // counts because buffered rows may reach the file only then. The failure is kept in `status`, so
  // the summary is still printed.
  if (series) {
    bool good = fputs(rows.c_str(), series) >= 0;
    if (fclose(series) != 0 || !good) {
      reportError(
          formatted(_("cannot write the series to %s: %s"), seriesFile.c_str(), strerror(errno)));
      status = outputFailedExitStatus;
    }
  }
  std::vector<TrafficSummary> runs = {run.summary};
  int output = written(options.json ? summaryJson(runs) : summaryText(runs), N_("the summary"));
  // The first failure decides the status: the summary, then the series, then a failed trace or
  // lost message, which counts only when the run itself ended with 0.
  if (output != 0) return output;
  if (status != 0) return status;
  if (run.status == 0 && (devices.traceFailed() || aMessageWasLost()))
    return outputFailedExitStatus;
  return run.status;
}

// Runs of the options' cells to their precision, each batch on all cores.
bool runPrecisely(const CrossingOptions& options, const std::vector<RunRequest>& cells,
                  uint64_t seed, std::vector<PreciseCell>& result, const char* what) {
  std::string error;
  // runAll has already reported a failed batch, so the lambda leaves its error string unnamed and
  // unused.
  bool good = runToPrecision(
      cells, seed, options.precision, options.runs,
      [&](const std::vector<RunRequest>& requests, std::vector<TrafficSummary>& summaries,
          std::string&) { return runAll(options, requests, summaries, what); },
      result, error);
  return good;
}

int repeatedRuns(const CrossingOptions& options, uint64_t seed) {
  if (options.precision.asked) {
    std::vector<PreciseCell> cells;
    if (!runPrecisely(options, {runRequest(options, options, seed)}, seed, cells,
                      labWords::progressOfRuns))
      return outputFailedExitStatus;
    // One request went in, so the runs are those of the first cell.
    const std::vector<TrafficSummary>& runs = cells.front().summaries;
    const PrecisionTarget& target = options.precision;
    // A missed target changes the text or JSON only; the exit status is still that of the writing.
    const bool met = cellPrecisionMet(compareRuns(runs), target);
    return written(options.json
                       ? summaryJson(runs, &target, met)
                       : summaryText(runs) + precisionLine(target, options.runs) +
                             formatted(_(met ? labWords::precisionMet : labWords::precisionShort),
                                       static_cast<int>(runs.size())),
                   N_("the summary"));
  }
  std::vector<RunRequest> requests;
  // Every run gets a seed derived from the common seed and its number, counted from 0.
  for (int run = 0; run < options.runs; ++run)
    requests.push_back(runRequest(options, options, runSeed(seed, run)));
  std::vector<TrafficSummary> runs;
  if (!runAll(options, requests, runs, labWords::progressOfRuns)) return outputFailedExitStatus;
  return written(options.json ? summaryJson(runs) : summaryText(runs), N_("the summary"));
}

int writeSweep(const CrossingOptions& options, const Sweep& sweep) {
  // JSON goes before CSV if both are set; the table is what remains.
  const std::string text = options.json  ? sweepJson(sweep)
                           : options.csv ? sweepCsv(sweep)
                                         : sweepTable(sweep);
  return written(text, N_("the sweep"));
}

int sweepRuns(const CrossingOptions& options, uint64_t seed) {
  if (options.precision.asked) {
    std::vector<PreciseCell> cells;
    if (!runPrecisely(options, sweepCellRequests(options, options, seed), seed, cells,
                      labWords::progressOfSweep))
      return outputFailedExitStatus;
    std::vector<RunRequest> requests;
    std::vector<TrafficSummary> runs;
    // Both lists grow cell by cell, so that a request and its summary share an index even when
    // cells differ in their number of runs. After cells of 3 and 5 runs, the second cell starts at
    // index 3 in both.
    for (const PreciseCell& cell : cells) {
      requests.insert(requests.end(), cell.requests.begin(), cell.requests.end());
      runs.insert(runs.end(), cell.summaries.begin(), cell.summaries.end());
    }
    return writeSweep(options, sweepOfRuns(sweepSettings(options, options, seed), requests, runs));
  }
  std::vector<RunRequest> requests = sweepRequests(options, options, seed);
  std::vector<TrafficSummary> runs;
  if (!runAll(options, requests, runs, labWords::progressOfSweep)) return outputFailedExitStatus;
  return writeSweep(options, sweepOfRuns(sweepSettings(options, options, seed), requests, runs));
}
}  // namespace

// The order matters: a sweep goes first because sweepRuns handles a precision target itself, and a
// target without a sweep takes the repeated runs even when `runs` is 1.
int simulateRuns(const CrossingOptions& options, uint64_t seed) {
  if (options.sweep) return sweepRuns(options, seed);
  if (options.runs > 1 || options.precision.asked) return repeatedRuns(options, seed);
  return oneRun(options, seed);
}

// Nothing is printed on standard output unless the merge succeeds; the result then takes the same
// way out as a sweep run here.
int mergeShares(const CrossingOptions& options) {
  Sweep sweep;
  std::string error;
  if (!mergeSweeps(std::cin, sweep, error)) {
    reportError(error);
    return badUsageExitStatus;
  }
  return writeSweep(options, sweep);
}
