/*
 * Sizes a measurement from its pilot and later judges it, both against the half-width from
 * wantedHalfWidth.
 */
#include "realmode/host/lab/run_precision.h"

#include <math.h>

#include <algorithm>

namespace {
constexpr double margin = 1.2;
}  // namespace

double wantedHalfWidth(const PrecisionTarget& target, double baselineMean) {
  return target.relative ? target.value * fabs(baselineMean) : target.value;
}

int plannedRuns(const std::vector<double>& pilotDifferences, double baselineMean,
                const PrecisionTarget& target, int mostRuns) {
  const int fewest = std::min(fewestMeasuredRuns, mostRuns);
  Estimate pilot = estimateOf(pilotDifferences);
  double wanted = wantedHalfWidth(target, baselineMean);
  // Without a spread or a positive goal no number can be worked out; the negated test catches NaN
  // too.
  if (pilot.count < 2 || !(wanted > 0)) return mostRuns;
  // The half-width falls as one over the root of the runs.
  double ratio = pilot.halfWidth / wanted;
  // A pilot of 10 with half-width 0.6 where 0.3 is wanted gives 1.2 * 10 * 4 = 48 runs.
  double runs = ceil(margin * pilot.count * ratio * ratio);
  return static_cast<int>(std::clamp(runs, double(fewest), double(mostRuns)));
}

bool precisionMet(const Estimate& difference, double baselineMean, const PrecisionTarget& target) {
  return difference.count >= 2 && difference.halfWidth <= wantedHalfWidth(target, baselineMean);
}
