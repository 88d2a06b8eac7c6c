/*
 * Plans and makes the runs of all cells in two batches. runToPrecision puts every cell's pilot in
 * one list, works out from each pilot how many more runs its cell needs, and sends those as a
 * second list, whose results replace the pilots. Both lists are flat, so a summary finds its cell
 * by its position alone. If a batch fails, it returns false at once and leaves result without that
 * batch's runs.
 */
#include "realmode/host/lab/precise_runs.h"

#include "realmode/host/lab/run_precision.h"
#include "realmode/host/lab/sweep.h"

namespace {
std::vector<RunRequest> requestsOf(RunRequest cell, uint64_t seed, int first, int count) {
  std::vector<RunRequest> requests;
  for (int run = first; run < first + count; ++run) {
    // The seed depends on the run's number and not on the cell, so run 3 has the same seed in
    // every cell.
    cell.seed = runSeed(seed, run);
    requests.push_back(cell);
  }
  return requests;
}
}  // namespace

bool cellPrecisionMet(const Comparison& c, const PrecisionTarget& target) {
  return precisionMet(c.againstBest.difference, c.fixed[c.best].mean, target);
}

bool runToPrecision(const std::vector<RunRequest>& cells, uint64_t seed,
                    const PrecisionTarget& target, int mostRuns, const RunBatch& run,
                    std::vector<PreciseCell>& result, std::string& error) {
  result.assign(cells.size(), PreciseCell{});
  std::vector<RunRequest> pilot;
  for (const RunRequest& cell : cells) {
    std::vector<RunRequest> some = requestsOf(cell, seed, 0, pilotRuns);
    pilot.insert(pilot.end(), some.begin(), some.end());
  }
  std::vector<TrafficSummary> pilotSummaries;
  if (!run(pilot, pilotSummaries, error)) return false;
  std::vector<RunRequest> measured;
  std::vector<size_t> measuredCells;
  for (size_t cell = 0; cell < cells.size(); ++cell) {
    PreciseCell& p = result[cell];
    // Each pilot is a block of ten in cell order: cell 2 owns entries 20 to 29.
    const auto from = pilot.begin() + static_cast<long>(cell * pilotRuns);
    p.requests.assign(from, from + pilotRuns);
    p.summaries.assign(pilotSummaries.begin() + static_cast<long>(cell * pilotRuns),
                       pilotSummaries.begin() + static_cast<long>((cell + 1) * pilotRuns));
    Comparison c = compareRuns(p.summaries);
    // A cell skipped here adds nothing to the second batch and keeps its pilot, with measured
    // still false.
    if (!anyVehicles(p.summaries) || c.over(adaptivePolicy) || c.over(firstLevelPlan + c.best))
      continue;
    std::vector<double> differences;
    for (const TrafficSummary& s : p.summaries)
      differences.push_back(adaptiveMeanWait(s) - fixedMeanWait(s, c.best));
    int runs = plannedRuns(differences, c.fixed[c.best].mean, target, mostRuns);
    // Numbers go on where the pilot stopped: 25 planned runs are runs 10 to 34.
    std::vector<RunRequest> more = requestsOf(cells[cell], seed, pilotRuns, runs);
    measured.insert(measured.end(), more.begin(), more.end());
    measuredCells.insert(measuredCells.end(), more.size(), cell);
  }
  std::vector<TrafficSummary> measuredSummaries;
  if (!run(measured, measuredSummaries, error)) return false;
  for (size_t i = 0; i < measured.size(); ++i) {
    PreciseCell& p = result[measuredCells[i]];
    // The cell's first measured run throws the pilot out; the later ones find measured set and
    // only append.
    if (!p.measured) {
      p.requests.clear();
      p.summaries.clear();
      p.measured = true;
    }
    p.requests.push_back(measured[i]);
    p.summaries.push_back(measuredSummaries[i]);
  }
  return true;
}
