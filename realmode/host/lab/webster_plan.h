// The fixed plan a traffic engineer would time for steady flows: Webster's optimum cycle
// C = (1.5 L + 5) / (1 − Y), L the cycle's lost time and Y the sum of the roads' flow ratios
// (flow over saturation flow), held to what a controller allows, and the green time left after
// the lost time shared in proportion to the flow ratios. Each green is then given to the program's
// countdown as whole seconds of 18 ticks, as the levels' plans are.
#pragma once

#include "realmode/host/lab/fixed_plans.h"
#include "realmode/host/lab/traffic_model.h"
#include "realmode/host/text/host_facts.h"

constexpr double websterShortestCycleSeconds = 30;
constexpr double websterLongestCycleSeconds = 120;
// The shortest green of a through movement in the field's timing manuals; a road without
// traffic still gets it.
constexpr double websterShortestGreenSeconds = 5;

struct WebsterTiming {
  double cycleSeconds;           // the optimum, held within the bounds
  PerRoad<double> greenSeconds;  // displayed greens: effective green plus lost time
  SignalPlan plan;               // the greens as the program's countdown seconds
};

// The queue model's saturation flow of a road, vehicles a minute of green.
constexpr double queueSaturationPerMinute =
    60.0 * microsecondsPerSecond / CrossingTraffic::dischargeGapMicroseconds;

// vehiclesPerMinute: each road's flow; lostSeconds: the start-up lost time of each green;
// saturationPerMinute: a road's flow from a standing queue, of the traffic the plan will run.
WebsterTiming websterTiming(const PerRoad<double>& vehiclesPerMinute, double lostSeconds,
                            double saturationPerMinute = queueSaturationPerMinute);

// The length of one of the program's countdown seconds, 18 BIOS ticks.
double countdownSecondSeconds();
