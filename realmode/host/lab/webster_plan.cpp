/*
 * Turns road flows into a cycle length, then into greens in seconds and in countdown units. With
 * 30 vehicles a minute of saturation, 2 s lost per green and flows of 6 and 9, the ratios sum to
 * 0.5, the optimum of 22 s is raised to 30, and the greens are 12.4 and 17.6 s.
 */
#include "realmode/host/lab/webster_plan.h"

#include <math.h>

#include <algorithm>

#include "realmode/host/devices/pc_clock.h"
#include "realmode/host/text/host_facts.h"

double countdownSecondSeconds() { return secondsOf(biosTickStart(countdownSecondTicks)); }

WebsterTiming websterTiming(const PerRoad<double>& vehiclesPerMinute, double lostSeconds,
                            double saturationPerMinute) {
  PerRoad<double> ratios;
  double sum = 0;
  for (TrafficRoad road : allRoads) {
    ratios[road] = std::max(vehiclesPerMinute[road], 0.0) / saturationPerMinute;
    sum += ratios[road];
  }
  const double lost = trafficRoads * lostSeconds;
  // From a sum of 1 the formula would divide by zero or turn negative.
  const double optimum =
      sum < 1 ? (1.5 * lost + 5) / (1 - sum) : websterLongestCycleSeconds;  // over capacity
  WebsterTiming t{};
  t.cycleSeconds = std::clamp(optimum, websterShortestCycleSeconds, websterLongestCycleSeconds);
  for (TrafficRoad road : allRoads) {
    double share = sum > 0 ? ratios[road] / sum : 1.0 / trafficRoads;
    // This floor can make the greens add up to more than cycleSeconds.
    t.greenSeconds[road] =
        std::max((t.cycleSeconds - lost) * share + lostSeconds, websterShortestGreenSeconds);
    t.plan.greenSeconds[road] =
        std::max(1, static_cast<int>(lround(t.greenSeconds[road] / countdownSecondSeconds())));
  }
  return t;
}
