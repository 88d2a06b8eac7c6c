/*
 * Reduces repeated values to a mean with its interval and judges paired series by it.
 * comparePaired hands the run-by-run differences to estimateOf, so that variation common to both
 * sides cancels out, and the verdict asks whether the whole interval lies on one side of zero.
 */
#include "realmode/host/lab/run_statistics.h"

#include <math.h>

namespace {
// t(0.975, df) for df = 1 to 30; above, the Cornish-Fisher expansion about the normal quantile,
// good to 1e-4 there.
constexpr double tTable[] = {12.706, 4.303, 3.182, 2.776, 2.571, 2.447, 2.365, 2.306, 2.262, 2.228,
                             2.201,  2.179, 2.160, 2.145, 2.131, 2.120, 2.110, 2.101, 2.093, 2.086,
                             2.080,  2.074, 2.069, 2.064, 2.060, 2.056, 2.052, 2.048, 2.045, 2.042};
constexpr int tableLength = sizeof tTable / sizeof tTable[0];
constexpr double normal975 = 1.959964;
}  // namespace

double studentT95(int df) {
  // Ten values have 9 degrees of freedom and take the ninth entry, 2.262.
  if (df <= tableLength) return tTable[df < 1 ? 0 : df - 1];
  double z = normal975, n = df;
  return z + (z * z * z + z) / (4 * n) + (5 * pow(z, 5) + 16 * z * z * z + 3 * z) / (96 * n * n);
}

Estimate estimateOf(const std::vector<double>& values) {
  Estimate e;
  e.count = static_cast<int>(values.size());
  if (e.count == 0) return e;
  double sum = 0;
  for (double v : values) sum += v;
  e.mean = sum / e.count;
  if (e.count < 2) return e;
  double squares = 0;
  for (double v : values) squares += (v - e.mean) * (v - e.mean);
  // Dividing by count - 1 gives the sample variance, and by count again that of the mean: 1, 2, 3
  // give sqrt(2 / 2 / 3) = 0.577.
  double standardError = sqrt(squares / (e.count - 1) / e.count);
  e.halfWidth = studentT95(e.count - 1) * standardError;
  return e;
}

PairedComparison comparePaired(const std::vector<double>& adaptive,
                               const std::vector<double>& fixed) {
  std::vector<double> differences;
  for (size_t i = 0; i < adaptive.size() && i < fixed.size(); ++i)
    differences.push_back(adaptive[i] - fixed[i]);
  PairedComparison c;
  c.difference = estimateOf(differences);
  double fixedMean = estimateOf(fixed).mean;
  c.relative = fixedMean == 0 ? 0 : c.difference.mean / fixedMean;
  // Tested first, because one pair has half-width 0 and any nonzero difference would look clear.
  if (c.difference.count < 2)
    c.verdict = Verdict::oneRun;
  else if (c.difference.high() < 0)
    c.verdict = Verdict::adaptiveLower;
  else if (c.difference.low() > 0)
    c.verdict = Verdict::fixedLower;
  else
    c.verdict = Verdict::noClearDifference;
  return c;
}
