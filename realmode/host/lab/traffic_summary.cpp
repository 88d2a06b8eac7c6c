/*
 * Turns the tallies of one or more simulated runs into a report for people (summaryText) and one
 * for programs (summaryJson). Both take a list of runs that must not be empty, read the set-up's
 * own facts from its first run, and average the measured figures over the runs. compareRuns sits
 * between the tallies and both reports: it gathers each policy's mean wait run by run, finds which
 * roads are over capacity, picks the best fixed plan and makes the paired comparisons. The tables
 * planFigures and roadFigures say which figures exist, so a row added there reaches the text and
 * the JSON together, or the JSON alone where its label is null.
 */
#include "realmode/host/lab/traffic_summary.h"

#include <math.h>
#include <stdio.h>

#include <algorithm>
#include <nlohmann/json.hpp>
#include <utility>

#include "realmode/host/lab/actuated_control.h"
#include "realmode/host/lab/lab_words.h"
#include "realmode/host/lab/sumo_summary.h"
#include "realmode/host/text/column_blocks.h"
#include "realmode/host/text/host_facts.h"
#include "realmode/host/text/message_text.h"
#include "realmode/host/text/translate.h"

namespace {
using Json = nlohmann::ordered_json;

// The tables' label columns, in columns: a translation may hold accented letters.
constexpr size_t labelColumns = 26;

// A heading at the right of a cell of `width` columns.
std::string rightIn(const std::string& heading, int width) {
  // Widths are counted in screen columns, not bytes, so accented headings still line up. In a cell
  // of 10, "LO" gets 8 spaces before it. The test for a heading that fills the cell comes first
  // because the subtraction is unsigned: 10 - 12 would ask for an enormous string.
  const size_t cell = static_cast<size_t>(width), used = textColumns(heading);
  return used >= cell ? fittedToColumns(heading, cell) : std::string(cell - used, ' ') + heading;
}

// To the millisecond, as the JSON gives seconds; a value that is not finite stays as it is (the
// JSON writes it as null).
double milliRounded(double value) {
  // 1.23456 becomes 1234.56, then 1235, then 1.235. llround has no defined result for an infinity
  // or a NaN, hence the test before it.
  return isfinite(value) ? static_cast<double>(llround(value * 1000)) / 1000 : value;
}

// The wait is shared among the vehicles that arrived, including those still queued at the end. A
// road without arrivals gives 0 instead of dividing by zero.
double meanWait(const RoadTally& road) {
  return road.arrived == 0 ? 0 : secondsOf(road.totalWaitMicroseconds) / road.arrived;
}

// A fraction from the run's whole duration, not a percentage: 240 s of green in 600 s gives 0.4.
// The text multiplies it by 100 through its row's textScale.
double greenShare(const TrafficSummary& s, TrafficRoad road) {
  return s.durationMicroseconds == 0
             ? 0
             : static_cast<double>(s.roads[road].traffic.greenMicroseconds) /
                   static_cast<double>(s.durationMicroseconds);
}

// A figure of a road under a plan or the policy: its words, its JSON key, its decimals.
struct TallyFigure {
  const char* label;
  const char* key;
  int decimals;
  // A plain function pointer, so the table's lambdas may capture nothing. The duration is passed
  // to every figure, though just the rates need it, so that all share one signature.
  double (*value)(const RoadTally&, int64_t duration);
};

// Over capacity, a mean wait measures the run's length: said as "over" instead.
const TallyFigure planFigures[] = {
    {labWords::meanWait, "mean_wait_s", 1, [](const RoadTally& t, int64_t) { return meanWait(t); }},
    {labWords::longestWait, "longest_wait_s", 1,
     [](const RoadTally& t, int64_t) { return secondsOf(t.longestWaitMicroseconds); }},
    {labWords::longestQueue, "longest_queue", 0,
     [](const RoadTally& t, int64_t) { return double(t.longestQueue); }},
    {labWords::waitingAtTheEnd, "waiting_at_end", 0,
     [](const RoadTally& t, int64_t) { return double(t.waitingAtEnd); }},
    {labWords::capacity, "capacity_per_minute", 1, capacityPerMinute},
    {labWords::saturation, "saturation", 2,
     [](const RoadTally& t, int64_t) { return saturationOf(t); }},
    {labWords::overflow, "overflow_per_hour", 0, overflowPerHour},
};
// The place of the mean wait in planFigures. planColumn finds that row by this index to write
// "over" in it, so the two must move together if the table is reordered.
constexpr int meanWaitFigure = 0;

struct RoadFigure {
  const char* label;  // nullptr: in the JSON only
  const char* key;
  int decimals;
  // Multiplies the mean and its interval in the text only; the JSON gives the value unscaled. A
  // green share of 0.4 is thus 40.0 in the table and 0.4 in the JSON.
  double textScale;
  double (*value)(const TrafficSummary&, TrafficRoad road);
};

// In the order of the JSON's keys; the text leaves out the rate, which its heading gives.
const RoadFigure roadFigures[] = {
    {nullptr, "vehicles_per_minute", 1, 1,
     [](const TrafficSummary& s, TrafficRoad r) { return s.roads[r].vehiclesPerMinute; }},
    {labWords::vehiclesArrived, "arrived", 0, 1,
     [](const TrafficSummary& s, TrafficRoad r) { return double(s.roads[r].traffic.arrived); }},
    {labWords::countedByTheProgram, "counted", 0, 1,
     [](const TrafficSummary& s, TrafficRoad r) { return double(s.roads[r].counted); }},
    {labWords::redRunners, "red_runners", 0, 1,
     [](const TrafficSummary& s, TrafficRoad r) { return double(s.roads[r].traffic.redRunners); }},
    {labWords::infractionsRaised, "infractions", 0, 1,
     [](const TrafficSummary& s, TrafficRoad r) { return double(s.roads[r].infractions); }},
    {labWords::waitingAtTheEnd, "waiting_at_end", 0, 1,
     [](const TrafficSummary& s, TrafficRoad r) {
       return double(s.roads[r].traffic.waitingAtEnd);
     }},
    {labWords::meanWait, "mean_wait_s", 1, 1,
     [](const TrafficSummary& s, TrafficRoad r) { return meanWait(s.roads[r].traffic); }},
    {labWords::longestWait, "longest_wait_s", 1, 1,
     [](const TrafficSummary& s, TrafficRoad r) {
       return secondsOf(s.roads[r].traffic.longestWaitMicroseconds);
     }},
    {labWords::longestQueue, "longest_queue", 0, 1,
     [](const TrafficSummary& s, TrafficRoad r) {
       return double(s.roads[r].traffic.longestQueue);
     }},
    {labWords::greenTime, "green_s", 1, 1,
     [](const TrafficSummary& s, TrafficRoad r) {
       return secondsOf(s.roads[r].traffic.greenMicroseconds);
     }},
    {labWords::greenShare, "green_share", 1, 100, greenShare},
    {labWords::capacity, "capacity_per_minute", 1, 1,
     [](const TrafficSummary& s, TrafficRoad r) {
       return capacityPerMinute(s.roads[r].traffic, s.durationMicroseconds);
     }},
    {labWords::saturation, "saturation", 2, 1,
     [](const TrafficSummary& s, TrafficRoad r) { return saturationOf(s.roads[r].traffic); }},
    {labWords::overflow, "overflow_per_hour", 0, 1,
     [](const TrafficSummary& s, TrafficRoad r) {
       return overflowPerHour(s.roads[r].traffic, s.durationMicroseconds);
     }},
};
constexpr const char* roadMeanWaitKey = "mean_wait_s";

// Calls `value` once for each run, in the runs' order, and makes one estimate of the results. It
// is a template so that callers can pass lambdas that capture the road, the policy or the figure.
template <typename Value>
Estimate over(const std::vector<TrafficSummary>& runs, Value value) {
  std::vector<double> values;
  for (const TrafficSummary& run : runs) values.push_back(value(run));
  return estimateOf(values);
}

// A cell of the text: the value, and ±half the interval when there are several runs.
std::string cell(const Estimate& e, int decimals, double scale = 1) {
  // An estimate of fewer than two runs has no interval to show. Otherwise the scale applies to
  // both parts: a mean of 0.4 and a half width of 0.05, at scale 100 and one decimal, read "40.0
  // ±5.0".
  if (e.count < 2) return formatted("%.*f", decimals, e.mean * scale);
  return formatted("%.*f ±%.*f", decimals, e.mean * scale, decimals, e.halfWidth * scale);
}

std::string signedSeconds(const Estimate& e) {
  if (e.count < 2) return signedFigure(e.mean, 1);
  return signedFigure(e.mean, 1) + formatted(" ±%.1f", e.halfWidth);
}

// Takes a fraction: -0.25 is handed on as -25, without decimals, and the sign of percent is added
// after it.
std::string percent(double fraction) { return signedFigure(100 * fraction, 0) + "%"; }

std::string seedText(uint64_t seed) { return std::to_string(seed); }

// A count of the JSON as a whole number when it is one, as today's summaries give counts.
Json number(double value) {
  // JSON has no infinity. A saturation is infinite when vehicles arrived and none could be served,
  // and it becomes null here.
  if (!isfinite(value)) return nullptr;
  // Below 9e15 a double still holds every whole number exactly, and the value fits an int64_t. So
  // 12.0 is written as 12, while 3.5, the mean of counts 3 and 4 in two runs, goes on to the
  // rounding below.
  if (value == floor(value) && fabs(value) < 9e15) return static_cast<int64_t>(value);
  return milliRounded(value);
}

// The two ends of the interval, low first. One run gives null, so a reader can tell "no interval"
// from an interval of zero width.
Json interval(const Estimate& e) {
  if (e.count < 2) return nullptr;
  return Json::array({milliRounded(e.low()), milliRounded(e.high())});
}

// The roads over capacity under a policy, each with its vehicles an hour left waiting.
Json overflowJson(const Comparison& c, int policy) {
  // A road below capacity gets no key at all. The test is the same as that of Comparison::over, so
  // the object has at least one road whenever over() is true for the policy.
  Json roads = Json::object();
  for (TrafficRoad road : allRoads)
    if (c.saturation[policy][road] >= overCapacity)
      roads[trafficRoadNames[road]] = milliRounded(c.overflowPerHour[policy][road]);
  return roads;
}

// Over capacity on either side, the difference of means measures the run's length: the
// comparison says so, with each side's overflow.
Json comparisonJson(const Comparison& all, const PairedComparison& c, int policy) {
  // Holds an entry for each side that is over, so its being empty is also the answer for
  // "over_capacity" below. The difference and the verdict are still written when a side is over; a
  // reader must look at that flag before using them.
  Json overflow = Json::object();
  for (int side : {int(adaptivePolicy), policy})
    if (all.over(side)) overflow[policyKey(side)] = overflowJson(all, side);
  // With one run the verdict is null, not the words for "no clear difference": verdictText gives
  // those words for Verdict::oneRun too, so the case has to be caught before the call.
  return {{"difference_s", milliRounded(c.difference.mean)},
          {"difference_ci95_s", interval(c.difference)},
          {"relative", milliRounded(c.relative)},
          {"verdict",
           c.verdict == Verdict::oneRun ? Json(nullptr) : Json(verdictText(c.verdict, policy))},
          {"over_capacity", !overflow.empty()},
          {"overflow_per_hour", overflow}};
}

// The day's demand: null for steady rates.
Json demandJson(const TrafficSummary& run) {
  if (run.demandPeriods == 0) return nullptr;
  Json periods = Json::array();
  for (int p = 0; p < run.demandPeriods; ++p) {
    // demand and periodPlans run in parallel: entry p of one is the Webster plan for the rates in
    // entry p of the other. demandPeriods is the bound for both.
    const DemandPeriod& d = run.demand[p];
    periods.push_back({{"from_s", secondsOf(d.fromMicroseconds)},
                       {"lo_per_minute", d.vehiclesPerMinute[trafficLO]},
                       {"ns_per_minute", d.vehiclesPerMinute[trafficNS]},
                       {"webster_green_lo_s", run.periodPlans[p].greenSeconds[trafficLO]},
                       {"webster_green_ns_s", run.periodPlans[p].greenSeconds[trafficNS]}});
  }
  return {{"name", run.demandName}, {"periods", periods}};
}

// One run's own figures, so that a reader can check or pool the runs: its seed, and under
// each policy the mean wait and each road's arrivals, servable vehicles and vehicles left.
Json runJson(const TrafficSummary& run) {
  Json policies = Json::object();
  for (int policy = 0; policy < policyCount; ++policy) {
    Json roads = Json::object();
    for (TrafficRoad road : allRoads) {
      // The raw tallies of this run, not means. Total wait and arrivals are given apart because
      // runs are pooled by adding each of them and dividing last; averaging the runs' mean waits
      // would give a quiet run too much weight.
      const RoadTally& t = policyTally(run, policy, road);
      roads[trafficRoadNames[road]] = {
          {"arrived", t.arrived},
          {"servable", t.servableVehicles},
          {"waiting_at_end", t.waitingAtEnd},
          {"total_wait_s", milliRounded(secondsOf(t.totalWaitMicroseconds))},
          {"saturation", number(saturationOf(t))}};
    }
    policies[policyKey(policy)] = {{"mean_wait_s", milliRounded(policyMeanWait(run, policy))},
                                   {"roads", roads}};
  }
  return {{"seed_string", seedText(run.seed)}, {"policies", policies}};
}

// The plans of a whole day: the five levels' and Webster's for the day's mean rates.
std::vector<std::pair<std::string, SignalPlan>> dayPlans(const TrafficSummary& run) {
  // The names are for display: Webster's is translated here. The order, the levels' plans and then
  // Webster's, is the order in which demandText lists the plans that are over.
  std::vector<std::pair<std::string, SignalPlan>> plans;
  for (const SignalPlan& plan : run.levelPlans) plans.emplace_back(planName(plan), plan);
  plans.emplace_back(_(labWords::websterColumn), run.websterPlan);
  return plans;
}

// The day's periods, their rates and Webster's plan for each.
std::string demandText(const TrafficSummary& run) {
  std::string out = formatted(_(labWords::demandHeading), run.demandName);
  for (int p = 0; p < run.demandPeriods; ++p) {
    const DemandPeriod& d = run.demand[p];
    // Minutes since the traffic started, split into hours and minutes in the row: a period from
    // 27000 s is 450 minutes, shown as 7 and 30.
    const long long minutes = d.fromMicroseconds / microsecondsPerSecond / secondsPerMinute;
    out += formatted(_(labWords::demandRow), minutes / 60, minutes % 60,
                     d.vehiclesPerMinute[trafficLO], d.vehiclesPerMinute[trafficNS],
                     run.periodPlans[p].greenSeconds[trafficLO],
                     run.periodPlans[p].greenSeconds[trafficNS]);
    // The fixed plans this period's rates are over, as the whole day's figures cannot say.
    std::string over;
    for (const auto& [name, plan] : dayPlans(run)) {
      bool isOver = false;
      for (TrafficRoad road : allRoads)
        isOver = isOver || d.vehiclesPerMinute[road] >=
                               planCapacityPerMinute(plan, road, run.lostMicroseconds);
      if (isOver) over += (over.empty() ? "" : ", ") + name;
    }
    if (!over.empty()) out += formatted(_(labWords::demandOver), over.c_str());
  }
  return out + "\n";
}

// The roads over capacity under a policy and their overflow: "LO +310 an hour".
std::string overflowText(const Comparison& c, int policy) {
  std::string out;
  for (TrafficRoad road : allRoads) {
    if (c.saturation[policy][road] < overCapacity) continue;
    if (!out.empty()) out += ", ";
    out += formatted(_(labWords::overflowOfRoad), trafficRoadNames[road],
                     signedFigure(c.overflowPerHour[policy][road], 0).c_str());
  }
  return out;
}
}  // namespace

// Maps a policy's number to where the run keeps its tally, so that other code can loop over the
// policies. The result refers into `run`, which must outlive it. The named policies have to be
// tested first: what remains is taken as a level's plan and used as an index, without a range
// check.
const RoadTally& policyTally(const TrafficSummary& run, int policy, TrafficRoad road) {
  if (policy == adaptivePolicy) return run.roads[road].traffic;
  if (policy == websterPolicy) return run.webster[road];
  if (policy == actuatedPolicy) return run.actuated[road];
  if (policy == timeOfDayPolicy) return run.timeOfDay[road];
  return run.fixedPlans[policy - firstLevelPlan][road];
}

const char* policyKey(int policy) {
  // Indexed by policy number, so the order here must be that of the policy constants. policyCount
  // sizes the array: a policy added there without a key here would leave a null pointer at the
  // end.
  static const char* const keys[policyCount] = {"adaptive",    "fixed_40_20", "fixed_35_25",
                                                "fixed_30_30", "fixed_25_35", "fixed_20_40",
                                                "webster",     "actuated",    "time_of_day"};
  return keys[policy];
}

// Vehicles that could have been served, per minute of the run: 300 in 600 s is 300 / 10 = 30. A
// duration of zero or less gives 0.
double capacityPerMinute(const RoadTally& road, int64_t duration) {
  return duration <= 0 ? 0
                       : static_cast<double>(road.servableVehicles) /
                             (secondsOf(duration) / secondsPerMinute);
}

// Demand over supply: 45 arrivals where 50 could be served give 0.9. With nothing servable, any
// arrival makes it infinite, which passes each capacity test as over; a road with neither stays at
// 0 and is not over.
double saturationOf(const RoadTally& road) {
  if (road.servableVehicles == 0) return road.arrived == 0 ? 0 : INFINITY;
  return static_cast<double>(road.arrived) / static_cast<double>(road.servableVehicles);
}

// The queue left at the end, spread over the run's hours: 31 vehicles after 1800 s are 62 an hour.
double overflowPerHour(const RoadTally& road, int64_t duration) {
  return duration <= 0
             ? 0
             : static_cast<double>(road.waitingAtEnd) / (secondsOf(duration) / secondsPerHour);
}

// One road at the limit is enough to make the whole policy over, since its mean wait covers both
// roads. The saturation tested is the mean of the runs, so a single heavy run does not decide by
// itself.
bool Comparison::over(int policy) const {
  for (TrafficRoad road : allRoads)
    if (saturation[policy][road] >= overCapacity) return true;
  return false;
}

bool Comparison::near(int policy) const {
  for (TrafficRoad road : allRoads)
    if (saturation[policy][road] >= nearCapacity) return true;
  return false;
}

double meanWaitSeconds(const RoadTally& lo, const RoadTally& ns) {
  // Waits and vehicles are added before dividing, so each vehicle counts alike. With 30 vehicles
  // waiting 300 s in all on one road and 10 waiting 300 s on the other, the result is 600 / 40 =
  // 15 s, not the 20 s halfway between the roads' means of 10 and 30.
  int64_t vehicles = lo.arrived + ns.arrived;
  return vehicles == 0 ? 0
                       : secondsOf(lo.totalWaitMicroseconds + ns.totalWaitMicroseconds) / vehicles;
}

double adaptiveMeanWait(const TrafficSummary& run) {
  return meanWaitSeconds(run.roads[trafficLO].traffic, run.roads[trafficNS].traffic);
}

// `plan` counts the levels' plans from 0; it is not a policy number, which policyMeanWait takes
// instead.
double fixedMeanWait(const TrafficSummary& run, int plan) {
  return meanWaitSeconds(run.fixedPlans[plan][trafficLO], run.fixedPlans[plan][trafficNS]);
}

double policyMeanWait(const TrafficSummary& run, int policy) {
  return meanWaitSeconds(policyTally(run, policy, trafficLO), policyTally(run, policy, trafficNS));
}

bool anyVehicles(const std::vector<TrafficSummary>& runs) {
  for (const TrafficSummary& run : runs)
    if (run.roads[trafficLO].traffic.arrived + run.roads[trafficNS].traffic.arrived > 0)
      return true;
  return false;
}

// In English, as the JSON gives it; the text translates it.
const char* verdictText(Verdict verdict, int policy) {
  switch (verdict) {
    case Verdict::adaptiveLower:
      return labWords::adaptiveLower;
    case Verdict::fixedLower:
      // The actuated control has its own wording because it is not a fixed plan. The other
      // baselines share fixedLower.
      return policy == actuatedPolicy ? labWords::actuatedLower : labWords::fixedLower;
    case Verdict::noClearDifference:
    case Verdict::oneRun:
      break;
  }
  return labWords::noClearDifference;
}

Comparison compareRuns(const std::vector<TrafficSummary>& runs) {
  Comparison c;
  if (!runs.empty()) c.levelPlans = runs.front().levelPlans;
  // waits[policy][i] comes from run i for every policy. comparePaired relies on that common order,
  // because it sets the two policies' waits of the same run against each other.
  std::vector<double> waits[policyCount];
  for (const TrafficSummary& run : runs)
    for (int policy = 0; policy < policyCount; ++policy)
      waits[policy].push_back(policyMeanWait(run, policy));
  for (int policy = 0; policy < policyCount; ++policy)
    for (TrafficRoad road : allRoads) {
      // Saturation and overflow must be filled in before the ranking below, which reads them
      // directly and through c.over().
      c.saturation[policy][road] = over(runs, [&](const TrafficSummary& s) {
                                     return saturationOf(policyTally(s, policy, road));
                                   }).mean;
      c.overflowPerHour[policy][road] =
          over(runs, [&](const TrafficSummary& s) {
            return overflowPerHour(policyTally(s, policy, road), s.durationMicroseconds);
          }).mean;
    }
  c.adaptive = estimateOf(waits[adaptivePolicy]);
  for (int plan = 0; plan < programLevels; ++plan)
    c.fixed[plan] = estimateOf(waits[firstLevelPlan + plan]);
  // The best plan: of lowest mean wait among those within capacity; when none is, the one that
  // leaves the fewest vehicles waiting.
  auto rank = [&](int plan) {
    const int policy = firstLevelPlan + plan;
    const double overflow =
        c.overflowPerHour[policy][trafficLO] + c.overflowPerHour[policy][trafficNS];
    // Pairs compare by their first part, and false comes before true, so a plan within capacity
    // beats any plan over it. A plan within capacity with a mean wait of 30 s ranks (false, 30),
    // ahead of one over capacity with 12 vehicles an hour left, (true, 12). The second part is
    // seconds in one case and vehicles an hour in the other, but the two are never compared with
    // each other.
    return std::make_pair(c.over(policy), c.over(policy) ? overflow : c.fixed[plan].mean);
  };
  // The strict `<` keeps the plan already chosen on a tie. The choice has to be final before
  // againstBest is worked out from it.
  for (int plan = 0; plan < programLevels; ++plan)
    if (rank(plan) < rank(c.best)) c.best = plan;
  c.against3030 = comparePaired(waits[adaptivePolicy], waits[firstLevelPlan + fixedPlan3030]);
  c.againstBest = comparePaired(waits[adaptivePolicy], waits[firstLevelPlan + c.best]);
  c.webster = estimateOf(waits[websterPolicy]);
  c.actuated = estimateOf(waits[actuatedPolicy]);
  c.againstWebster = comparePaired(waits[adaptivePolicy], waits[websterPolicy]);
  c.againstActuated = comparePaired(waits[adaptivePolicy], waits[actuatedPolicy]);
  c.timeOfDay = estimateOf(waits[timeOfDayPolicy]);
  c.againstTimeOfDay = comparePaired(waits[adaptivePolicy], waits[timeOfDayPolicy]);
  return c;
}

namespace {
// The summary's text before its long sentences are wrapped.
std::string unwrappedSummary(const std::vector<TrafficSummary>& runs) {
  const TrafficSummary& first = runs.front();
  const int count = static_cast<int>(runs.size());
  // Wider cells for several runs, to hold the "±" part that cell() then adds.
  const int width = count > 1 ? 16 : 10;
  // Whole seconds; the headings split them: 5025 s is 5025 / 3600 = 1 h, 5025 / 60 % 60 = 23 min
  // and 5025 % 60 = 45 s.
  long long total = first.durationMicroseconds / microsecondsPerSecond;
  const bool vehicles = anyVehicles(runs);
  std::string out;
  if (!vehicles)
    out = formatted(_(labWords::runWithoutTrafficHeading), total, total / secondsPerHour,
                    total / secondsPerMinute % 60, total % secondsPerMinute) +
          _(labWords::noTraffic);
  else if (count == 1)
    out = formatted(_(labWords::runHeading), total, total / secondsPerHour,
                    total / secondsPerMinute % 60, total % secondsPerMinute,
                    seedText(first.seed).c_str());
  else
    out = formatted(_(labWords::runsHeading), count, total, total / secondsPerHour,
                    total / secondsPerMinute % 60, total % secondsPerMinute,
                    seedText(first.seed).c_str());
  if (vehicles)
    out += formatted(_(labWords::trafficLine), first.roads[trafficLO].vehiclesPerMinute,
                     first.roads[trafficNS].vehiclesPerMinute, first.redRunnerShare);
  if (first.warmUpMicroseconds > 0)
    out += formatted(_(labWords::warmUpLine),
                     static_cast<long long>(first.warmUpMicroseconds / microsecondsPerSecond));
  if (first.demandPeriods > 0) out += demandText(first);
  if (vehicles && count > 1) out += _(labWords::intervalsNote);
  Comparison c = compareRuns(runs);
  // Gathered while the tables are built and read once after them, so the note that explains "over"
  // appears only if some cell says it.
  bool saidOver = false;  // a figure reads "over"
  if (vehicles) {
    out += std::string(labelColumns, ' ') + rightIn(_(labWords::roadLO), width) +
           rightIn(_(labWords::roadNS), width) + "\n";
    for (const RoadFigure& figure : roadFigures) {
      if (figure.label == nullptr) continue;
      out += fittedToColumns(_(figure.label), labelColumns);
      for (TrafficRoad road : allRoads) {
        Estimate e = over(runs, [&](const TrafficSummary& s) { return figure.value(s, road); });
        const bool overText =
            figure.key == roadMeanWaitKey && c.saturation[adaptivePolicy][road] >= overCapacity;
        saidOver = saidOver || overText;
        out += overText ? rightIn(_(labWords::overShort), width)
                        : rightIn(cell(e, figure.decimals, figure.textScale), width);
      }
      out += "\n";
    }
    out += "\n";
  }
  out += fittedToColumns(_(labWords::levelHeading), labelColumns) +
         rightIn(_(labWords::phases), width) + rightIn(_(labWords::seconds), width) + "\n";
  // Levels are numbered from 1 for the reader, and their arrays from 0, hence the `level - 1`
  // throughout. The greens come from the first run's plans, while phases and time are means over
  // the runs.
  for (int level = 1; level <= programLevels; ++level) {
    Estimate phases =
        over(runs, [&](const TrafficSummary& s) { return double(s.levels[level - 1].phases); });
    Estimate time = over(
        runs, [&](const TrafficSummary& s) { return secondsOf(s.levels[level - 1].microseconds); });
    const PerRoad<int>& greens = first.levelPlans[level - 1].greenSeconds;
    out += fittedToColumns(
               formatted("%d (%2d s / %2d s)", level, greens[trafficLO], greens[trafficNS]),
               labelColumns) +
           rightIn(cell(phases, count > 1 ? 1 : 0), width) + rightIn(cell(time, 1), width) + "\n";
  }
  // With no vehicle in any run, the waits and comparisons would all be zeros, so the text ends
  // with the levels' table.
  if (!vehicles) return out;

  // The five levels' plans, then the field's baselines.
  // With demand through the day, the time-of-day plans too.
  const bool day = first.demandPeriods > 0;
  std::vector<int> baselines = {firstLevelPlan,     firstLevelPlan + 1, firstLevelPlan + 2,
                                firstLevelPlan + 3, firstLevelPlan + 4, websterPolicy,
                                actuatedPolicy};
  if (day) baselines.push_back(timeOfDayPolicy);
  // For the plans and baselines only. The adaptive policy has no column here, and its number would
  // fall through to an index into levelPlans, so overSaid tests for it before calling this.
  auto columnName = [&](int policy) {
    if (policy == websterPolicy) return std::string(_(labWords::websterColumn));
    if (policy == actuatedPolicy) return std::string(_(labWords::actuatedColumn));
    if (policy == timeOfDayPolicy) return std::string(_(labWords::timeOfDayColumn));
    return planName(first.levelPlans[policy - firstLevelPlan]);
  };
  const SignalPlan& webster = first.websterPlan;
  out += _(labWords::plansHeading);
  // The actuated control's limits are those of a default ActuatedSettings; the runs do not carry
  // them.
  out += formatted(
      _(labWords::baselinesLine), first.websterCycleSeconds, webster.greenSeconds[trafficLO],
      webster.greenSeconds[trafficNS], secondsOf(ActuatedSettings().minimumGreenMicroseconds),
      secondsOf(ActuatedSettings().maximumGreenMicroseconds),
      secondsOf(ActuatedSettings().passageMicroseconds), secondsOf(first.lostMicroseconds));
  // The five levels' plans in one group, the field's baselines in another, each in blocks that
  // fit a terminal's line.
  std::vector<std::string> rowLabels;
  // As wide as the widest label in the user's language, plus one space, so a long translation
  // widens the column instead of being cut.
  size_t figureColumns = 0;
  for (const TallyFigure& figure : planFigures)
    figureColumns = std::max(figureColumns, textColumns(_(figure.label)) + 1);
  // The figure's name stands on the LO row and the other road's row leaves it blank. planColumn
  // must push its cells in this same order, figure by figure and road by road, with the mean wait
  // of a vehicle last; otherwise values land beside the wrong label.
  for (const TallyFigure& figure : planFigures)
    for (TrafficRoad road : allRoads)
      rowLabels.push_back(fittedToColumns(road == trafficLO ? _(figure.label) : "", figureColumns) +
                          formatted("%-4s", trafficRoadNames[road]));
  rowLabels.push_back(_(labWords::meanWaitOfAVehicle));
  auto planColumn = [&](int policy) {
    TableColumn column{columnName(policy), {}};
    for (const TallyFigure& figure : planFigures)
      for (TrafficRoad road : allRoads) {
        // Decided for each road: if LO is over and NS is not, LO's mean wait reads "over" and NS
        // keeps its figure. The last row, below, covers both roads and so reads "over" as soon as
        // one of them is.
        if (&figure == &planFigures[meanWaitFigure] && c.saturation[policy][road] >= overCapacity) {
          saidOver = true;
          column.cells.push_back(_(labWords::overShort));
          continue;
        }
        Estimate e = over(runs, [&](const TrafficSummary& s) {
          return figure.value(policyTally(s, policy, road), s.durationMicroseconds);
        });
        column.cells.push_back(cell(e, figure.decimals));
      }
    const Estimate& e = policy == websterPolicy     ? c.webster
                        : policy == actuatedPolicy  ? c.actuated
                        : policy == timeOfDayPolicy ? c.timeOfDay
                                                    : c.fixed[policy - firstLevelPlan];
    saidOver = saidOver || c.over(policy);
    column.cells.push_back(c.over(policy) ? _(labWords::overShort) : cell(e, 1));
    return column;
  };
  std::vector<ColumnGroup> groups = {{_(labWords::planColumn), {}},
                                     {_(labWords::baselineColumn), {}}};
  // The split relies on the levels' plans having lower numbers than websterPolicy, and the other
  // baselines higher ones.
  for (int policy : baselines)
    groups[policy < websterPolicy ? 0 : 1].columns.push_back(planColumn(policy));
  out += columnBlocks(rowLabels, groups, summaryColumns);
  if (saidOver) out += _(labWords::overNote);

  const SignalPlan& best = first.levelPlans[c.best];
  const int bestLO = best.greenSeconds[trafficLO], bestNS = best.greenSeconds[trafficNS];
  struct Line {
    std::string name;
    // A reference into `c`, which must stay alive and unchanged while the lines are in use.
    const PairedComparison& comparison;
    int policy;
  };
  std::vector<Line> lines = {
      {_(labWords::against3030), c.against3030, firstLevelPlan + fixedPlan3030},
      {formatted(_(labWords::againstBest), bestLO, bestNS), c.againstBest, firstLevelPlan + c.best},
      {formatted(_(labWords::againstWebster), webster.greenSeconds[trafficLO],
                 webster.greenSeconds[trafficNS]),
       c.againstWebster, websterPolicy},
      {_(labWords::againstActuated), c.againstActuated, actuatedPolicy},
  };
  if (day) lines.push_back({_(labWords::againstTimeOfDay), c.againstTimeOfDay, timeOfDayPolicy});
  // Over capacity, a policy's mean wait measures the run's length: its overflow instead.
  auto overSaid = [&](int policy) {
    std::string text;
    for (int side : {int(adaptivePolicy), policy}) {
      if (!c.over(side)) continue;
      if (!text.empty()) text += "; ";
      text +=
          formatted(_(labWords::overCapacityOf),
                    side == adaptivePolicy ? _(labWords::adaptiveWord) : columnName(side).c_str(),
                    overflowText(c, side).c_str());
    }
    return text;
  };
  // A policy's mean wait in a sentence, or that it is over capacity.
  auto waitSaid = [&](int policy, const Estimate& e) {
    return c.over(policy) ? std::string(_(labWords::overCapacityText))
                          : formatted(_(labWords::secondsText), cell(e, 1).c_str());
  };
  const std::string adaptiveWait = waitSaid(adaptivePolicy, c.adaptive),
                    wait3030 = waitSaid(firstLevelPlan + fixedPlan3030, c.fixed[fixedPlan3030]),
                    bestWait = waitSaid(firstLevelPlan + c.best, c.fixed[c.best]);
  // One run has no interval and hence no verdict: the waits are just stated, and a comparison gets
  // a line of its own only where a side is over capacity.
  if (count == 1) {
    out += formatted(_(labWords::oneRunComparison), adaptiveWait.c_str(), wait3030.c_str());
    out += formatted(_(labWords::oneRunBest), bestLO, bestNS, bestWait.c_str());
    out += formatted(_(labWords::oneRunBaselines), waitSaid(websterPolicy, c.webster).c_str(),
                     waitSaid(actuatedPolicy, c.actuated).c_str());
    if (day)
      out +=
          formatted(_(labWords::oneRunTimeOfDay), waitSaid(timeOfDayPolicy, c.timeOfDay).c_str());
    for (const auto& line : lines) {
      std::string said = overSaid(line.policy);
      if (!said.empty()) out += formatted(_(labWords::overLine), line.name.c_str(), said.c_str());
    }
    out += _(labWords::oneRunNote);
    if (first.sumo) out += sumoSummaryText(runs);
    return out;
  }
  out += formatted(_(labWords::runsComparison), adaptiveWait.c_str(), wait3030.c_str(),
                   bestWait.c_str(), bestLO, bestNS);
  for (const auto& line : lines) {
    std::string said = overSaid(line.policy);
    // The overflow takes the place of the verdict for this comparison, since a difference of mean
    // waits would depend on how long the run was.
    if (!said.empty()) {
      out += formatted(_(labWords::overLine), line.name.c_str(), said.c_str());
      continue;
    }
    out += formatted(_(labWords::pairedLine), line.name.c_str(),
                     _(verdictText(line.comparison.verdict, line.policy)),
                     signedSeconds(line.comparison.difference).c_str(),
                     percent(line.comparison.relative).c_str());
  }
  if (first.sumo) out += sumoSummaryText(runs);
  return out;
}
}  // namespace

// Its tables fit a terminal's line; a sentence longer than a line, in any language, is wrapped.
std::string summaryText(const std::vector<TrafficSummary>& runs) {
  // Wrapping comes last, on the finished text, because a sentence's length is known only once it
  // is translated and its figures are filled in.
  return wrappedLongLines(unwrappedSummary(runs), summaryColumns);
}

std::string summaryJson(const std::vector<TrafficSummary>& runs, const PrecisionTarget* precision,
                        bool precisionMet) {
  // Duration, seed, plans and demand are taken from the first run to stand for the set-up; each
  // run's own seed is in "run_seeds" and "per_run".
  const TrafficSummary& first = runs.front();
  const int count = static_cast<int>(runs.size());
  const bool vehicles = anyVehicles(runs);
  Comparison c = compareRuns(runs);
  Json roads = Json::object();
  for (TrafficRoad road : allRoads) {
    Json r = Json::object(), intervals = Json::object();
    for (const RoadFigure& figure : roadFigures) {
      Estimate e = over(runs, [&](const TrafficSummary& s) { return figure.value(s, road); });
      r[figure.key] = number(e.mean);
      // For one run "ci95" is left out altogether, whereas the "_ci95_s" keys further down are
      // always there and hold null.
      if (count > 1) intervals[figure.key] = interval(e);
    }
    r["over_capacity"] = c.saturation[adaptivePolicy][road] >= overCapacity;
    if (count > 1) r["ci95"] = intervals;
    roads[trafficRoadNames[road]] = r;
  }
  Json levels = Json::object();
  for (int level = 1; level <= programLevels; ++level) {
    Estimate phases =
        over(runs, [&](const TrafficSummary& s) { return double(s.levels[level - 1].phases); });
    Estimate time = over(
        runs, [&](const TrafficSummary& s) { return secondsOf(s.levels[level - 1].microseconds); });
    levels[std::to_string(level)] = {
        {"green_lo_s", first.levelPlans[level - 1].greenSeconds[trafficLO]},
        {"green_ns_s", first.levelPlans[level - 1].greenSeconds[trafficNS]},
        {"phases", number(phases.mean)},
        {"seconds", milliRounded(time.mean)},
    };
  }
  // Null without vehicles, so that a wait of 0 always means that vehicles came and did not wait.
  auto wait = [&](const Estimate& e) { return vehicles ? Json(milliRounded(e.mean)) : Json(); };
  // A policy's roads: each figure of the plans' table, the mean of the runs.
  auto policyRoads = [&](int policy) {
    Json planRoads = Json::object();
    for (TrafficRoad road : allRoads) {
      Json r = Json::object();
      for (const TallyFigure& figure : planFigures)
        r[figure.key] =
            number(over(runs, [&](const TrafficSummary& s) {
                     return figure.value(policyTally(s, policy, road), s.durationMicroseconds);
                   }).mean);
      r["over_capacity"] = c.saturation[policy][road] >= overCapacity;
      planRoads[trafficRoadNames[road]] = r;
    }
    return planRoads;
  };
  Json plans = Json::array();
  for (int plan = 0; plan < programLevels; ++plan) {
    const SignalPlan& p = first.levelPlans[plan];
    plans.push_back({{"green_lo_s", p.greenSeconds[trafficLO]},
                     {"green_ns_s", p.greenSeconds[trafficNS]},
                     {"roads", policyRoads(firstLevelPlan + plan)},
                     {"mean_wait_s", wait(c.fixed[plan])},
                     {"mean_wait_ci95_s", interval(c.fixed[plan])}});
  }
  const ActuatedSettings actuatedSettings;
  Json webster = {{"cycle_s", milliRounded(first.websterCycleSeconds)},
                  {"green_lo_s", first.websterPlan.greenSeconds[trafficLO]},
                  {"green_ns_s", first.websterPlan.greenSeconds[trafficNS]},
                  {"roads", policyRoads(websterPolicy)},
                  {"mean_wait_s", wait(c.webster)},
                  {"mean_wait_ci95_s", interval(c.webster)}};
  Json actuated = {{"minimum_green_s", secondsOf(actuatedSettings.minimumGreenMicroseconds)},
                   {"maximum_green_s", secondsOf(actuatedSettings.maximumGreenMicroseconds)},
                   {"passage_s", secondsOf(actuatedSettings.passageMicroseconds)},
                   {"roads", policyRoads(actuatedPolicy)},
                   {"mean_wait_s", wait(c.actuated)},
                   {"mean_wait_ci95_s", interval(c.actuated)}};
  Json seeds = Json::array(), perRun = Json::array();
  for (const TrafficSummary& run : runs) {
    seeds.push_back(seedText(run.seed));
    perRun.push_back(runJson(run));
  }
  const SignalPlan& best = first.levelPlans[c.best];
  // An ordered_json keeps the keys in the order written here, so moving a line changes the output.
  // "seed" stays a number beside "seed_string" for readers that already use it.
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
      {"lost_time_s", secondsOf(first.lostMicroseconds)},
      {"warm_up_s", secondsOf(first.warmUpMicroseconds)},
      {"webster_plan", webster},
      {"actuated", actuated},
      {"time_of_day",
       {{"roads", policyRoads(timeOfDayPolicy)},
        {"mean_wait_s", wait(c.timeOfDay)},
        {"mean_wait_ci95_s", interval(c.timeOfDay)}}},
      {"demand", demandJson(first)},
      {"per_run", perRun},
  };
  // Without a precision target the key is absent, and precisionMet is not read.
  if (precision != nullptr)
    summary["precision"] = {{"relative", precision->relative},
                            {"value", precision->value},
                            {"pilot_runs", pilotRuns},
                            {"met", precisionMet}};
  if (vehicles)
    summary["comparisons"] = {
        {"fixed_30_30", comparisonJson(c, c.against3030, firstLevelPlan + fixedPlan3030)},
        {"best_fixed", comparisonJson(c, c.againstBest, firstLevelPlan + c.best)},
        {"webster", comparisonJson(c, c.againstWebster, websterPolicy)},
        {"actuated", comparisonJson(c, c.againstActuated, actuatedPolicy)}};
  // Adds to the object assigned just above, so it has to come after it: that assignment replaces
  // all of "comparisons".
  if (vehicles && first.demandPeriods > 0)
    summary["comparisons"]["time_of_day"] = comparisonJson(c, c.againstTimeOfDay, timeOfDayPolicy);
  // "model" and "sumo" appear only for runs moved by SUMO; their absence means the lab's own queue
  // model.
  if (first.sumo) {
    summary["model"] = trafficModelName(TrafficModel::sumo);
    summary["sumo"] = sumoSummaryJson(runs);
  }
  return summary.dump(2) + "\n";
}
