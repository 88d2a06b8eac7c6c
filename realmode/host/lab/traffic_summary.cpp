#include "realmode/host/lab/traffic_summary.h"

#include <math.h>
#include <stdarg.h>
#include <stdio.h>

#include <nlohmann/json.hpp>

#include "crossing/crossing_state.h"
#include "realmode/host/lab/lab_words.h"
#include "realmode/host/text/host_facts.h"
#include "realmode/host/text/message_text.h"
#include "realmode/host/text/translate.h"

namespace {
using Json = nlohmann::ordered_json;

// The tables' label columns, in columns: a translation may hold accented letters.
constexpr size_t labelColumns = 26;
constexpr size_t planLabelColumns = 30;

// A heading at the right of a cell of `width` columns.
std::string rightIn(const std::string& heading, int width) {
  const size_t cell = static_cast<size_t>(width), used = textColumns(heading);
  return used >= cell ? fittedToColumns(heading, cell) : std::string(cell - used, ' ') + heading;
}

// To the millisecond, as the JSON gives seconds.
double milliRounded(double value) { return static_cast<double>(llround(value * 1000)) / 1000; }

double meanWait(const RoadTally& road) {
  return road.arrived == 0 ? 0 : secondsOf(road.totalWaitMicroseconds) / road.arrived;
}

double greenShare(const TrafficSummary& s, int road) {
  return s.durationMicroseconds == 0
             ? 0
             : static_cast<double>(s.roads[road].traffic.greenMicroseconds) /
                   static_cast<double>(s.durationMicroseconds);
}

std::string printed(const char* pattern, ...) __attribute__((format(printf, 1, 2)));
std::string printed(const char* pattern, ...) {
  char text[400];
  va_list arguments;
  va_start(arguments, pattern);
  vsnprintf(text, sizeof text, pattern, arguments);
  va_end(arguments);
  return text;
}

// A figure of a road under a plan or the policy: its words, its JSON key, its decimals.
struct TallyFigure {
  const char* label;
  const char* key;
  int decimals;
  double (*value)(const RoadTally&);
};

const TallyFigure planFigures[] = {
    {labWords::meanWait, "mean_wait_s", 1, meanWait},
    {labWords::longestWait, "longest_wait_s", 1,
     [](const RoadTally& t) { return secondsOf(t.longestWaitMicroseconds); }},
    {labWords::longestQueue, "longest_queue", 0,
     [](const RoadTally& t) { return double(t.longestQueue); }},
    {labWords::waitingAtTheEnd, "waiting_at_end", 0,
     [](const RoadTally& t) { return double(t.waitingAtEnd); }},
};

struct RoadFigure {
  const char* label;  // nullptr: in the JSON only
  const char* key;
  int decimals;
  double textScale;
  double (*value)(const TrafficSummary&, int road);
};

// In the order of the JSON's keys; the text leaves out the rate, which its heading gives.
const RoadFigure roadFigures[] = {
    {nullptr, "vehicles_per_minute", 1, 1,
     [](const TrafficSummary& s, int r) { return s.roads[r].vehiclesPerMinute; }},
    {labWords::vehiclesArrived, "arrived", 0, 1,
     [](const TrafficSummary& s, int r) { return double(s.roads[r].traffic.arrived); }},
    {labWords::countedByTheProgram, "counted", 0, 1,
     [](const TrafficSummary& s, int r) { return double(s.roads[r].counted); }},
    {labWords::redRunners, "red_runners", 0, 1,
     [](const TrafficSummary& s, int r) { return double(s.roads[r].traffic.redRunners); }},
    {labWords::infractionsRaised, "infractions", 0, 1,
     [](const TrafficSummary& s, int r) { return double(s.roads[r].infractions); }},
    {labWords::waitingAtTheEnd, "waiting_at_end", 0, 1,
     [](const TrafficSummary& s, int r) { return double(s.roads[r].traffic.waitingAtEnd); }},
    {labWords::meanWait, "mean_wait_s", 1, 1,
     [](const TrafficSummary& s, int r) { return meanWait(s.roads[r].traffic); }},
    {labWords::longestWait, "longest_wait_s", 1, 1,
     [](const TrafficSummary& s, int r) {
       return secondsOf(s.roads[r].traffic.longestWaitMicroseconds);
     }},
    {labWords::longestQueue, "longest_queue", 0, 1,
     [](const TrafficSummary& s, int r) { return double(s.roads[r].traffic.longestQueue); }},
    {labWords::greenTime, "green_s", 1, 1,
     [](const TrafficSummary& s, int r) {
       return secondsOf(s.roads[r].traffic.greenMicroseconds);
     }},
    {labWords::greenShare, "green_share", 1, 100, greenShare},
};

template <typename Value>
Estimate over(const std::vector<TrafficSummary>& runs, Value value) {
  std::vector<double> values;
  for (const TrafficSummary& run : runs) values.push_back(value(run));
  return estimateOf(values);
}

// A cell of the text: the value, and ±half the interval when there are several runs.
std::string cell(const Estimate& e, int decimals, double scale = 1) {
  if (e.count < 2) return printed("%.*f", decimals, e.mean * scale);
  return printed("%.*f ±%.*f", decimals, e.mean * scale, decimals, e.halfWidth * scale);
}

std::string signedSeconds(const Estimate& e) {
  if (e.count < 2) return printed("%+.1f", e.mean);
  return printed("%+.1f ±%.1f", e.mean, e.halfWidth);
}

std::string percent(double fraction) { return printed("%+.0f%%", 100 * fraction); }

std::string seedText(uint64_t seed) { return std::to_string(seed); }

// A count of the JSON as a whole number when it is one, as today's summaries give counts.
Json number(double value) {
  if (value == floor(value) && fabs(value) < 9e15) return static_cast<int64_t>(value);
  return milliRounded(value);
}

Json interval(const Estimate& e) {
  if (e.count < 2) return nullptr;
  return Json::array({milliRounded(e.low()), milliRounded(e.high())});
}

Json comparisonJson(const PairedComparison& c) {
  return {{"difference_s", milliRounded(c.difference.mean)},
          {"difference_ci95_s", interval(c.difference)},
          {"relative", milliRounded(c.relative)},
          {"verdict", c.verdict == Verdict::oneRun ? Json(nullptr) : Json(verdictText(c.verdict))}};
}

std::string planName(int plan) {
  SignalPlan p = levelPlans()[plan];
  return printed("%d/%d", p.greenSeconds[trafficLO], p.greenSeconds[trafficNS]);
}
}  // namespace

double meanWaitSeconds(const RoadTally& lo, const RoadTally& ns) {
  int64_t vehicles = lo.arrived + ns.arrived;
  return vehicles == 0 ? 0
                       : secondsOf(lo.totalWaitMicroseconds + ns.totalWaitMicroseconds) / vehicles;
}

double adaptiveMeanWait(const TrafficSummary& run) {
  return meanWaitSeconds(run.roads[trafficLO].traffic, run.roads[trafficNS].traffic);
}

double fixedMeanWait(const TrafficSummary& run, int plan) {
  return meanWaitSeconds(run.fixedPlans[plan][trafficLO], run.fixedPlans[plan][trafficNS]);
}

bool anyVehicles(const std::vector<TrafficSummary>& runs) {
  for (const TrafficSummary& run : runs)
    if (run.roads[trafficLO].traffic.arrived + run.roads[trafficNS].traffic.arrived > 0)
      return true;
  return false;
}

// In English, as the JSON gives it; the text translates it.
const char* verdictText(Verdict verdict) {
  switch (verdict) {
    case Verdict::adaptiveLower:
      return labWords::adaptiveLower;
    case Verdict::fixedLower:
      return labWords::fixedLower;
    case Verdict::noClearDifference:
    case Verdict::oneRun:
      break;
  }
  return labWords::noClearDifference;
}

Comparison compareRuns(const std::vector<TrafficSummary>& runs) {
  Comparison c;
  std::vector<double> adaptive, fixed[policyLevels];
  for (const TrafficSummary& run : runs) {
    adaptive.push_back(adaptiveMeanWait(run));
    for (int plan = 0; plan < policyLevels; ++plan) fixed[plan].push_back(fixedMeanWait(run, plan));
  }
  c.adaptive = estimateOf(adaptive);
  for (int plan = 0; plan < policyLevels; ++plan) c.fixed[plan] = estimateOf(fixed[plan]);
  for (int plan = 0; plan < policyLevels; ++plan)
    if (c.fixed[plan].mean < c.fixed[c.best].mean) c.best = plan;
  c.against3030 = comparePaired(adaptive, fixed[fixedPlan3030]);
  c.againstBest = comparePaired(adaptive, fixed[c.best]);
  return c;
}

std::string summaryText(const std::vector<TrafficSummary>& runs) {
  const TrafficSummary& first = runs.front();
  const int count = static_cast<int>(runs.size());
  const int width = count > 1 ? 16 : 10;
  long long total = first.durationMicroseconds / microsecondsPerSecond;
  const bool vehicles = anyVehicles(runs);
  std::string out;
  if (!vehicles)
    out = printed(_(labWords::runWithoutTrafficHeading), total, total / secondsPerHour,
                  total / secondsPerMinute % 60, total % secondsPerMinute) +
          _(labWords::noTraffic);
  else if (count == 1)
    out = printed(_(labWords::runHeading), total, total / secondsPerHour,
                  total / secondsPerMinute % 60, total % secondsPerMinute,
                  seedText(first.seed).c_str());
  else
    out = printed(_(labWords::runsHeading), count, total, total / secondsPerHour,
                  total / secondsPerMinute % 60, total % secondsPerMinute,
                  seedText(first.seed).c_str());
  if (vehicles)
    out += printed(_(labWords::trafficLine), first.roads[trafficLO].vehiclesPerMinute,
                   first.roads[trafficNS].vehiclesPerMinute, first.redRunnerShare);
  if (vehicles && count > 1) out += _(labWords::intervalsNote);
  if (vehicles) {
    out += std::string(labelColumns, ' ') + rightIn(_(labWords::roadLO), width) +
           rightIn(_(labWords::roadNS), width) + "\n";
    for (const RoadFigure& figure : roadFigures) {
      if (figure.label == nullptr) continue;
      out += fittedToColumns(_(figure.label), labelColumns);
      for (int road = 0; road < trafficRoads; ++road) {
        Estimate e = over(runs, [&](const TrafficSummary& s) { return figure.value(s, road); });
        out += printed("%*s", width, cell(e, figure.decimals, figure.textScale).c_str());
      }
      out += "\n";
    }
    out += "\n";
  }
  out += fittedToColumns(_(labWords::levelHeading), labelColumns) +
         rightIn(_(labWords::phases), width) + rightIn(_(labWords::seconds), width) + "\n";
  for (int level = 1; level <= policyLevels; ++level) {
    Estimate phases =
        over(runs, [&](const TrafficSummary& s) { return double(s.levels[level - 1].phases); });
    Estimate time = over(
        runs, [&](const TrafficSummary& s) { return secondsOf(s.levels[level - 1].microseconds); });
    out += printed("%d (%2d s / %2d s)%-12s%*s%*s\n", level,
                   greenSeconds(static_cast<uint8_t>(level), roadLO),
                   greenSeconds(static_cast<uint8_t>(level), roadNS), "", width,
                   cell(phases, count > 1 ? 1 : 0).c_str(), width, cell(time, 1).c_str());
  }
  if (!vehicles) return out;

  Comparison c = compareRuns(runs);
  out += _(labWords::plansHeading);
  out += fittedToColumns(_(labWords::planColumn), planLabelColumns);
  for (int plan = 0; plan < policyLevels; ++plan)
    out += printed("%*s", width, planName(plan).c_str());
  out += "\n";
  for (const TallyFigure& figure : planFigures) {
    for (int road = 0; road < trafficRoads; ++road) {
      out += fittedToColumns(road == trafficLO ? _(figure.label) : "", labelColumns) +
             printed("%-4s", trafficRoadNames[road]);
      for (int plan = 0; plan < policyLevels; ++plan) {
        Estimate e = over(
            runs, [&](const TrafficSummary& s) { return figure.value(s.fixedPlans[plan][road]); });
        out += printed("%*s", width, cell(e, figure.decimals).c_str());
      }
      out += "\n";
    }
  }
  out += fittedToColumns(_(labWords::meanWaitOfAVehicle), planLabelColumns);
  for (int plan = 0; plan < policyLevels; ++plan)
    out += printed("%*s", width, cell(c.fixed[plan], 1).c_str());
  out += "\n";

  SignalPlan best = levelPlans()[c.best];
  const int bestLO = best.greenSeconds[trafficLO], bestNS = best.greenSeconds[trafficNS];
  if (count == 1) {
    out += printed(_(labWords::oneRunComparison), cell(c.adaptive, 1).c_str(),
                   cell(c.fixed[fixedPlan3030], 1).c_str());
    out += printed(_(labWords::oneRunBest), bestLO, bestNS, cell(c.fixed[c.best], 1).c_str());
    out += _(labWords::oneRunNote);
    return out;
  }
  out += printed(_(labWords::runsComparison), cell(c.adaptive, 1).c_str(),
                 cell(c.fixed[fixedPlan3030], 1).c_str(), cell(c.fixed[c.best], 1).c_str(), bestLO,
                 bestNS);
  const struct {
    std::string name;
    const PairedComparison& comparison;
  } lines[] = {{_(labWords::against3030), c.against3030},
               {printed(_(labWords::againstBest), bestLO, bestNS), c.againstBest}};
  for (const auto& line : lines)
    out +=
        printed(_(labWords::pairedLine), line.name.c_str(),
                signedSeconds(line.comparison.difference).c_str(),
                percent(line.comparison.relative).c_str(), _(verdictText(line.comparison.verdict)));
  return out;
}

std::string summaryJson(const std::vector<TrafficSummary>& runs) {
  const TrafficSummary& first = runs.front();
  const int count = static_cast<int>(runs.size());
  const bool vehicles = anyVehicles(runs);
  Json roads = Json::object();
  for (int road = 0; road < trafficRoads; ++road) {
    Json r = Json::object(), intervals = Json::object();
    for (const RoadFigure& figure : roadFigures) {
      Estimate e = over(runs, [&](const TrafficSummary& s) { return figure.value(s, road); });
      r[figure.key] = number(e.mean);
      if (count > 1) intervals[figure.key] = interval(e);
    }
    if (count > 1) r["ci95"] = intervals;
    roads[trafficRoadNames[road]] = r;
  }
  Json levels = Json::object();
  for (int level = 1; level <= policyLevels; ++level) {
    Estimate phases =
        over(runs, [&](const TrafficSummary& s) { return double(s.levels[level - 1].phases); });
    Estimate time = over(
        runs, [&](const TrafficSummary& s) { return secondsOf(s.levels[level - 1].microseconds); });
    levels[std::to_string(level)] = {
        {"green_lo_s", greenSeconds(static_cast<uint8_t>(level), roadLO)},
        {"green_ns_s", greenSeconds(static_cast<uint8_t>(level), roadNS)},
        {"phases", number(phases.mean)},
        {"seconds", milliRounded(time.mean)},
    };
  }
  Comparison c = compareRuns(runs);
  auto wait = [&](const Estimate& e) { return vehicles ? Json(milliRounded(e.mean)) : Json(); };
  Json plans = Json::array();
  for (int plan = 0; plan < policyLevels; ++plan) {
    SignalPlan p = levelPlans()[plan];
    Json planRoads = Json::object();
    for (int road = 0; road < trafficRoads; ++road) {
      Json r = Json::object();
      for (const TallyFigure& figure : planFigures)
        r[figure.key] = number(over(runs, [&](const TrafficSummary& s) {
                                 return figure.value(s.fixedPlans[plan][road]);
                               }).mean);
      planRoads[trafficRoadNames[road]] = r;
    }
    plans.push_back({{"green_lo_s", p.greenSeconds[trafficLO]},
                     {"green_ns_s", p.greenSeconds[trafficNS]},
                     {"roads", planRoads},
                     {"mean_wait_s", wait(c.fixed[plan])},
                     {"mean_wait_ci95_s", interval(c.fixed[plan])}});
  }
  Json seeds = Json::array();
  for (const TrafficSummary& run : runs) seeds.push_back(seedText(run.seed));
  SignalPlan best = levelPlans()[c.best];
  Json summary = {
      {"duration_s", milliRounded(secondsOf(first.durationMicroseconds))},
      {"seed", first.seed},
      {"red_runner_share", first.redRunnerShare},
      {"roads", roads},
      {"levels", levels},
      {"mean_wait_s",
       {{"adaptive", wait(c.adaptive)}, {"fixed_30_30", wait(c.fixed[fixedPlan3030])}}},
      // Beside today's keys: a seed above 2^53 reads back wrongly as a number in JavaScript.
      {"seed_string", seedText(first.seed)},
      {"traffic", vehicles},
      {"runs", count},
      {"run_seeds", seeds},
      {"fixed_plans", plans},
      {"best_fixed_plan",
       {{"green_lo_s", best.greenSeconds[trafficLO]},
        {"green_ns_s", best.greenSeconds[trafficNS]}}},
      {"mean_wait_ci95_s",
       {{"adaptive", interval(c.adaptive)}, {"fixed_30_30", interval(c.fixed[fixedPlan3030])}}},
  };
  if (vehicles)
    summary["comparisons"] = {{"fixed_30_30", comparisonJson(c.against3030)},
                              {"best_fixed", comparisonJson(c.againstBest)}};
  return summary.dump(2) + "\n";
}
