// A sweep: the adaptive policy against the fixed plans and the field's baselines at every pair
// of rates of a grid, each cell from the same number of runs with the same seeds. Its tables
// (one a baseline: rows road LO's rate, columns road NS's, each cell the adaptive mean wait
// relative to the best fixed plan's, Webster's plan's or the actuated controller's), CSV and
// JSON; the JSON of the shares of a grid, run apart, merged into the whole.
#pragma once

#include <stdint.h>

#include <istream>
#include <string>
#include <vector>

#include "realmode/host/lab/simulated_run.h"
#include "realmode/host/lab/traffic_summary.h"

// Rates of one road for a sweep: from, from + step, ... up to `to`.
struct RateRange {
  double from = 0;
  double to = 0;
  double step = 1;
};

// The most cells a sweep may have.
constexpr size_t maxSweepCells = 10000;

// The rates of a range; empty when `to` is below `from`. Count them first (gridTooLarge):
// a tiny step would list more rates than memory holds.
std::vector<double> gridRates(const RateRange& range);
// "N cells, more than 10000" when the grid of the two roads' ranges has more than
// maxSweepCells cells, counted from the bounds and the steps without listing a rate; else "".
std::string gridTooLarge(const PerRoad<RateRange>& rates);
// The most runs a sweep may have in all: its cells times each cell's runs. Each run's request
// and summary are kept until the sweep's table is made.
constexpr size_t maxSweepRuns = 100000;
// The runs in all of a grid that gridTooLarge accepts, `runs` a cell; "" within maxSweepRuns.
std::string sweepTooLong(const PerRoad<RateRange>& rates, int runs);
// The cells of a grid are numbered row by row (LO's rate, then NS's); share K of N has the
// cells whose number leaves K − 1 over when divided by N, so every share gets heavy and light
// traffic alike.
bool inShare(size_t cell, int shareIndex, int shareCount);

// Run 0 has the seed itself; the others seeds drawn from it (splitmix64), the same in every cell.
uint64_t runSeed(uint64_t seed, int run);

struct SweepSettings {
  PerRoad<RateRange> rates;
  int64_t durationMicroseconds = 0;
  int runs = 1;  // each cell's; with a precision, the most a cell measures after its pilot
  PrecisionTarget precision;
  uint64_t seed = 0;
  double redRunnerShare = 0;
  // What else makes the runs differ, so that shares of other models or lost times never merge.
  TrafficModel model = TrafficModel::queue;
  int64_t lostMicroseconds = defaultLostMicroseconds;
  int shareIndex = 1;
  int shareCount = 1;
  int64_t warmUpMicroseconds = 0;
};

struct SweepCell {
  PerRoad<double> rates;  // road LO's, road NS's
  bool vehicles;
  Comparison comparison;
  int runs = 0;              // the runs its figures come from
  bool precisionMet = true;  // the precision asked, or none asked
};

struct Sweep {
  SweepSettings settings;
  std::vector<SweepCell> cells;  // in the order of their numbers
};

SweepCell sweepCell(double lo, double ns, const std::vector<TrafficSummary>& runs,
                    const PrecisionTarget& precision = {});

// The runs of the share's cells, cell by cell in the order of their numbers and each cell's
// runs in seed order: the base request with the cell's traffic and the run's seed. Any way of
// running them will do.
std::vector<RunRequest> sweepRequests(const SweepSettings& settings, const RunRequest& base);
// One request a cell of the share, in the order of their numbers, each with the base's seed.
std::vector<RunRequest> sweepCellRequests(const SweepSettings& settings, const RunRequest& base);
// The sweep from the summaries of runs, in their order: a cell's runs one after another, a
// cell as many as it has.
Sweep sweepOfRuns(const SweepSettings& settings, const std::vector<RunRequest>& requests,
                  const std::vector<TrafficSummary>& summaries);

// What a sweep compares the adaptive policy with: the best of the five levels' fixed plans,
// Webster's plan, the actuated controller; its tables in this order.
enum class SweepBaseline { bestFixed, webster, actuated };

// How near a cell is to capacity: every policy over it (its queues grow without end whatever
// the light does), the adaptive policy or the baseline over it (their difference then grows
// with the run), one of the two near it (x ≥ 0.95), or neither.
enum class CellCapacity { under, near, comparedOver, over };
CellCapacity cellCapacity(const SweepCell& cell, SweepBaseline baseline = SweepBaseline::bestFixed);
// The lowest, over the cell's policies, of a policy's highest degree of saturation on a road.
double lowestSaturation(const Comparison& comparison);
const char* capacityKey(CellCapacity capacity);  // "under", "near", "compared over", "over"

// The adaptive policy against the baseline: "−85%", "+4%", "≈" where the interval of the
// difference spans zero, "–" without vehicles; "over" where every policy is over capacity; a
// mark after the figure where the compared pair is near capacity ("*") or one of them over it
// ("!"), or, against the best fixed plan, whose difference the precision is asked of, where
// the cell's runs fell short of it ("?").
std::string cellText(const SweepCell& cell, SweepBaseline baseline = SweepBaseline::bestFixed);

// "Runs chosen for ±5% of the best fixed plan's mean wait: ...", a line.
std::string precisionLine(const PrecisionTarget& target, int mostRuns);
std::string sweepTable(const Sweep& sweep);
std::string sweepCsv(const Sweep& sweep);
std::string sweepJson(const Sweep& sweep);

// The JSON objects of shares of one sweep, one after another, into the whole sweep; false with
// a one-line message when they are not all the shares of one sweep.
bool mergeSweeps(std::istream& shares, Sweep& sweep, std::string& error);
