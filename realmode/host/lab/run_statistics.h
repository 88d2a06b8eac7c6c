// Figures over repeated runs: a mean with its 95% confidence interval (Student's t), and the
// paired comparison of two treatments of the same vehicles, run by run.
#pragma once

#include <vector>

struct Estimate {
  double mean = 0;
  double halfWidth = 0;  // of the 95% interval; 0 with one value, when there is no interval
  int count = 0;
  double low() const { return mean - halfWidth; }
  double high() const { return mean + halfWidth; }
};

Estimate estimateOf(const std::vector<double>& values);

// The two-sided 95% quantile of Student's t with that many degrees of freedom (at least 1).
double studentT95(int degreesOfFreedom);

enum class Verdict { adaptiveLower, fixedLower, noClearDifference, oneRun };

struct PairedComparison {
  Estimate difference;  // adaptive − fixed, run by run
  double relative = 0;  // the mean difference over the fixed plan's mean; 0 when that is 0
  Verdict verdict = Verdict::oneRun;
};

// adaptive[i] and fixed[i] come from the same vehicles (the same seed).
PairedComparison comparePaired(const std::vector<double>& adaptive,
                               const std::vector<double>& fixed);
