/*
 * Lays out a grid of traffic rates for two roads, lists the simulation requests for its cells, and
 * turns the summaries of those runs into a table, CSV or JSON. Requests go out cell by cell, and
 * sweepOfRuns relies on the summaries coming back in that order to cut them into cells again. A
 * grid run in shares travels as JSON: sweepJson writes a share, mergeSweeps reads them all, checks
 * that they fit together and restores the grid's order. Rates act as exact keys throughout, so
 * gridRates rounds them to one form. Sizes are to be checked with gridTooLarge before rates are
 * listed, and with sweepTooLong after that.
 */
#include "realmode/host/lab/sweep.h"

#include <math.h>
#include <stdio.h>

#include <algorithm>
#include <map>
#include <nlohmann/json.hpp>

#include "realmode/host/lab/lab_words.h"
#include "realmode/host/lab/precise_runs.h"
#include "realmode/host/text/host_facts.h"
#include "realmode/host/text/message_text.h"
#include "realmode/host/text/translate.h"

namespace {
using Json = nlohmann::ordered_json;
constexpr double rateTolerance = 1e-9;  // of the last step of a range, against rounding
// Columns of one figure in sweepTable. A row's label takes one more, for the space after it, and
// the table's corner has to match that.
constexpr int cellWidth = 7;
constexpr long timesFrom = 1000;  // percent: a cell says "×12" from there

// Right-aligned in `width` columns of a terminal.
std::string padded(const std::string& text, size_t width) {
  // Counted in columns, not bytes: "≈" takes several bytes in UTF-8 but one column. The comparison
  // comes before the subtraction because both are unsigned; text that is already too wide is
  // returned whole.
  size_t columns = textColumns(text);
  return std::string(width > columns ? width - columns : 0, ' ') + text;
}

// The keys are those rangeOf reads back, so the two change together.
Json rangeJson(const RateRange& r) { return {{"from", r.from}, {"to", r.to}, {"step", r.step}}; }

// A missing key or a value of the wrong type throws here, as in the other readers below;
// mergeSweeps catches it and names the share.
RateRange rangeOf(const Json& j) {
  return RateRange{j.at("from").get<double>(), j.at("to").get<double>(),
                   j.at("step").get<double>()};
}

// One run has no spread to give an interval, so ci95_s is null below two runs. The interval is for
// other readers of the JSON: estimateFrom takes only the mean and the half width.
Json estimateJson(const Estimate& e) {
  return {{"mean_wait_s", e.mean},
          {"half_width_s", e.halfWidth},
          {"ci95_s", e.count < 2 ? Json(nullptr) : Json::array({e.low(), e.high()})}};
}

// The count is not in the estimate's own JSON; the caller passes the cell's "runs", which decides
// whether an interval is shown again.
Estimate estimateFrom(const Json& j, int count) {
  Estimate e;
  e.mean = j.at("mean_wait_s").get<double>();
  e.halfWidth = j.at("half_width_s").get<double>();
  e.count = count;
  return e;
}

// `policy` only chooses the wording of the verdict. A single run has no verdict, and null stands
// for it; pairedFrom turns that back into Verdict::oneRun.
Json pairedJson(const PairedComparison& c, int policy = firstLevelPlan) {
  return {{"difference_s", c.difference.mean},
          {"half_width_s", c.difference.halfWidth},
          {"ci95_s", estimateJson(c.difference)["ci95_s"]},
          {"relative", c.relative},
          {"verdict",
           c.verdict == Verdict::oneRun ? Json(nullptr) : Json(verdictText(c.verdict, policy))}};
}

// A figure of each road under each policy, by the policies' keys: [LO's, NS's].
Json byPolicyJson(const PerRoad<double> (&figures)[policyCount]) {
  Json j = Json::object();
  for (int policy = 0; policy < policyCount; ++policy) {
    Json roads = Json::array();
    // JSON has no infinity, so a figure that is not finite is written as null, and byPolicyFrom
    // reads null as INFINITY.
    for (TrafficRoad road : allRoads)
      roads.push_back(isfinite(figures[policy][road]) ? Json(figures[policy][road]) : Json());
    j[policyKey(policy)] = roads;
  }
  return j;
}

// The road's own value is the index into the array, so the order in which byPolicyJson goes
// through allRoads has to agree with those values.
void byPolicyFrom(const Json& j, PerRoad<double> (&figures)[policyCount]) {
  for (int policy = 0; policy < policyCount; ++policy)
    for (TrafficRoad road : allRoads) {
      const Json& value = j.at(policyKey(policy)).at(road);
      figures[policy][road] = value.is_null() ? INFINITY : value.get<double>();
    }
}

// The JSON holds the verdict as words, so it is found by producing the words of each candidate and
// comparing. Null, or words that match no candidate, leave Verdict::oneRun. A change of wording in
// verdictText therefore also changes which saved shares can be read.
PairedComparison pairedFrom(const Json& j, int count) {
  PairedComparison c;
  c.difference.mean = j.at("difference_s").get<double>();
  c.difference.halfWidth = j.at("half_width_s").get<double>();
  c.difference.count = count;
  c.relative = j.at("relative").get<double>();
  const Json& verdict = j.at("verdict");
  c.verdict = Verdict::oneRun;
  for (Verdict v : {Verdict::adaptiveLower, Verdict::fixedLower, Verdict::noClearDifference})
    for (int policy : {int(firstLevelPlan), int(actuatedPolicy)})
      if (verdict.is_string() && verdict.get<std::string>() == verdictText(v, policy))
        c.verdict = v;
  return c;
}

// The precision asked: null for none, else its kind and value and the pilot's runs.
Json precisionJson(const PrecisionTarget& p) {
  // Without a precision asked, `relative` and `value` are left out, so they cannot make two sweeps
  // differ in sameSweep.
  if (!p.asked) return nullptr;
  return {{"relative", p.relative}, {"value", p.value}, {"pilot_runs", pilotRuns}};
}

PrecisionTarget precisionFrom(const Json& j) {
  PrecisionTarget p;
  if (j.is_null()) return p;
  p.asked = true;
  p.relative = j.at("relative").get<bool>();
  p.value = j.at("value").get<double>();
  return p;
}

// Besides being output, this object is what sameSweep compares: a setting that changes the runs
// must be added here and in settingsFrom, or shares that differ in it would merge. The seed is
// written twice because many JSON readers hold numbers as doubles, which are exact only up to
// 2^53; settingsFrom reads the string.
Json settingsJson(const SweepSettings& s) {
  return {{"lo", rangeJson(s.rates[trafficLO])},
          {"ns", rangeJson(s.rates[trafficNS])},
          {"duration_s", secondsOf(s.durationMicroseconds)},
          {"runs", s.runs},
          {"precision", precisionJson(s.precision)},
          {"seed", s.seed},
          {"seed_string", std::to_string(s.seed)},
          {"red_runner_share", s.redRunnerShare},
          {"model", trafficModelName(s.model)},
          {"lost_time_s", secondsOf(s.lostMicroseconds)},
          {"warm_up_s", secondsOf(s.warmUpMicroseconds)},
          {"share", {{"index", s.shareIndex}, {"count", s.shareCount}}}};
}

// Reads what settingsJson writes, without judging the values: settingsProblem does that next.
// Seconds go back to microseconds by rounding, since a product just under a whole number would
// lose a microsecond if truncated. A seed string that is no number makes std::stoull throw, which
// mergeSweeps reports like a missing key.
SweepSettings settingsFrom(const Json& j) {
  SweepSettings s;
  s.rates[trafficLO] = rangeOf(j.at("lo"));
  s.rates[trafficNS] = rangeOf(j.at("ns"));
  s.durationMicroseconds = llround(j.at("duration_s").get<double>() * microsecondsPerSecond);
  s.runs = j.at("runs").get<int>();
  s.precision = precisionFrom(j.at("precision"));
  s.seed = std::stoull(j.at("seed_string").get<std::string>());
  s.redRunnerShare = j.at("red_runner_share").get<double>();
  // A model name that is not known reads as the queue model instead of failing.
  s.model = trafficModelNamed(j.at("model").get<std::string>()).value_or(TrafficModel::queue);
  s.lostMicroseconds = llround(j.at("lost_time_s").get<double>() * microsecondsPerSecond);
  s.warmUpMicroseconds = llround(j.at("warm_up_s").get<double>() * microsecondsPerSecond);
  s.shareIndex = j.at("share").at("index").get<int>();
  s.shareCount = j.at("share").at("count").get<int>();
  return s;
}

// "text", "capacity" and "lowest_saturation" are worked out from the other figures for the
// reader's convenience. cellFrom skips them, and they are computed anew whenever a merged sweep is
// written.
Json cellJson(const SweepCell& cell) {
  const Comparison& c = cell.comparison;
  Json plans = Json::array();
  for (int plan = 0; plan < programLevels; ++plan) {
    const SignalPlan& p = c.levelPlans[plan];
    Json j = {{"green_lo_s", p.greenSeconds[trafficLO]}, {"green_ns_s", p.greenSeconds[trafficNS]}};
    // Merged into the same object as the greens, so that a plan is one flat object, which cellFrom
    // can hand to estimateFrom as it is.
    j.update(estimateJson(c.fixed[plan]));
    plans.push_back(j);
  }
  const SignalPlan& best = c.levelPlans[c.best];
  return {{"lo", cell.rates[trafficLO]},
          {"ns", cell.rates[trafficNS]},
          {"vehicles", cell.vehicles},
          {"text", cellText(cell)},
          {"adaptive", estimateJson(c.adaptive)},
          {"fixed_plans", plans},
          {"best_fixed_plan",
           {{"green_lo_s", best.greenSeconds[trafficLO]},
            {"green_ns_s", best.greenSeconds[trafficNS]}}},
          {"against_best", pairedJson(c.againstBest)},
          {"against_30_30", pairedJson(c.against3030)},
          {"webster", estimateJson(c.webster)},
          {"actuated", estimateJson(c.actuated)},
          {"against_webster", pairedJson(c.againstWebster, websterPolicy)},
          {"against_actuated", pairedJson(c.againstActuated, actuatedPolicy)},
          {"capacity", capacityKey(cellCapacity(cell))},
          {"lowest_saturation", lowestSaturation(c)},
          {"saturation", byPolicyJson(c.saturation)},
          {"overflow_per_hour", byPolicyJson(c.overflowPerHour)},
          {"runs", cell.runs},
          {"precision_met", cell.precisionMet}};
}

// The inverse of cellJson. The run count is read first because each estimate and comparison below
// needs it as its count. Fewer plans than programLevels make at() throw.
SweepCell cellFrom(const Json& j) {
  const int runs = j.at("runs").get<int>();
  SweepCell cell;
  cell.rates[trafficLO] = j.at("lo").get<double>();
  cell.rates[trafficNS] = j.at("ns").get<double>();
  cell.vehicles = j.at("vehicles").get<bool>();
  Comparison& c = cell.comparison;
  c.adaptive = estimateFrom(j.at("adaptive"), runs);
  const Json& plans = j.at("fixed_plans");
  for (int plan = 0; plan < programLevels; ++plan) {
    c.fixed[plan] = estimateFrom(plans.at(plan), runs);
    PerRoad<int>& greens = c.levelPlans[plan].greenSeconds;
    greens[trafficLO] = plans.at(plan).at("green_lo_s").get<int>();
    greens[trafficNS] = plans.at(plan).at("green_ns_s").get<int>();
    // The best plan is written as its greens, not its index, and is found again by road LO's green
    // alone. That needs each level to have a different LO green; with two alike, the later would
    // be taken.
    if (plans.at(plan).at("green_lo_s") == j.at("best_fixed_plan").at("green_lo_s")) c.best = plan;
  }
  c.againstBest = pairedFrom(j.at("against_best"), runs);
  c.against3030 = pairedFrom(j.at("against_30_30"), runs);
  c.webster = estimateFrom(j.at("webster"), runs);
  c.actuated = estimateFrom(j.at("actuated"), runs);
  c.againstWebster = pairedFrom(j.at("against_webster"), runs);
  c.againstActuated = pairedFrom(j.at("against_actuated"), runs);
  byPolicyFrom(j.at("saturation"), c.saturation);
  byPolicyFrom(j.at("overflow_per_hour"), c.overflowPerHour);
  cell.runs = j.at("runs").get<int>();
  cell.precisionMet = j.at("precision_met").get<bool>();
  return cell;
}

// The settings are taken by value so that the share's index can be evened out without touching the
// caller's. The share count still counts: share 1 of 2 and share 2 of 3 are not of one sweep.
bool sameSweep(SweepSettings a, SweepSettings b) {
  a.shareIndex = b.shareIndex = 0;
  return settingsJson(a) == settingsJson(b);
}

// What makes settings read back no sweep's: a grid that is empty or too large, a share that
// cannot be.
std::string settingsProblem(const SweepSettings& s) {
  // Written as negated comparisons so that a NaN is refused too. This comes before gridTooLarge,
  // which divides by the step.
  for (const RateRange& range : s.rates)
    if (!(range.step > 0) || !(range.to >= range.from)) return _("its grid has no cells");
  std::string tooLarge = gridTooLarge(s.rates);
  if (!tooLarge.empty()) return tooLarge;
  // mergeSweeps makes a flag for each share, so the count is bounded before it is used as a size.
  // The test for less than 1 comes first, since a negative count would turn into a huge size_t.
  // The share's index is checked later, in mergeSweeps.
  if (s.shareCount < 1 || static_cast<size_t>(s.shareCount) > maxSweepCells || s.runs < 1)
    return _("its share or its runs are not a sweep's");
  return "";
}

// A table of sweepTable: what the adaptive policy is compared with and the heading above it. The
// heading is kept untranslated and goes through _() when printed.
struct BaselineTable {
  SweepBaseline baseline;
  const char* heading;
};
// sweepTable prints its tables in this order.
const BaselineTable baselineTables[] = {
    {SweepBaseline::bestFixed, labWords::sweepAgainstBest},
    {SweepBaseline::webster, labWords::sweepAgainstWebster},
    {SweepBaseline::actuated, labWords::sweepAgainstActuated},
};

// The index of the baseline among the policies, as the saturation and overflow arrays use it. The
// fixed plans stand one after another from firstLevelPlan, so a best plan of 2 is policy
// firstLevelPlan + 2.
int baselinePolicy(const Comparison& c, SweepBaseline baseline) {
  switch (baseline) {
    case SweepBaseline::webster:
      return websterPolicy;
    case SweepBaseline::actuated:
      return actuatedPolicy;
    case SweepBaseline::bestFixed:
      break;
  }
  return firstLevelPlan + c.best;
}

// The result refers into `c` and is valid only as long as that comparison is.
const PairedComparison& baselineComparison(const Comparison& c, SweepBaseline baseline) {
  switch (baseline) {
    case SweepBaseline::webster:
      return c.againstWebster;
    case SweepBaseline::actuated:
      return c.againstActuated;
    case SweepBaseline::bestFixed:
      break;
  }
  return c.againstBest;
}

// An empty field, not a missing one: the commas around it stay, and the columns after it keep
// their places.
std::string csvInterval(const Estimate& e, bool low) {
  if (e.count < 2) return "";
  return shortestNumber(low ? e.low() : e.high());
}
}  // namespace

std::vector<double> gridRates(const RateRange& range) {
  std::vector<double> rates;
  // With a step of zero or less the loop below would never pass `to`.
  if (!(range.step > 0)) return rates;
  for (int i = 0;; ++i) {
    // Multiplied out from the start rather than added up, so that rounding errors do not grow
    // along the range.
    double rate = range.from + i * range.step;
    // Keeps a last rate that rounding put just above `to`: from 0 to 0.3 by 0.1, the fourth rate
    // is 0.30000000000000004, over 0.3 but within a billionth of a step.
    if (rate > range.to + rateTolerance * range.step) return rates;
    // Nine decimals bring that 0.30000000000000004 back to 0.3. sweepTable and mergeSweeps look
    // rates up by equality, so the same rate must be the same double wherever it comes from.
    rates.push_back(round(rate * 1e9) / 1e9);
  }
}

std::string gridTooLarge(const PerRoad<RateRange>& rates) {
  // A range with more rates than the limit is counted from its quotient, in the widest floating
  // type (60/1e-300 and smaller steps stay finite), a last rate a trillionth of the quotient
  // short of the bound still counted (the steps' decimals are not exact in binary); one within
  // it by listing its rates, which is cheap then, so that the count is exactly the grid's.
  long double cells = 1;
  for (const RateRange& range : rates) {
    long double quotient = (static_cast<long double>(range.to) - range.from) / range.step;
    // From 0 to 60 by 5 the quotient is 12, which makes 13 rates with both ends counted; two such
    // roads make 169 cells.
    long double count = floorl(quotient * (1 + 1e-12L) + rateTolerance) + 1;
    cells *= count > maxSweepCells ? count : gridRates(range).size();
  }
  if (cells <= maxSweepCells) return "";
  char count[64];
  // Very large counts are printed with three digits and an exponent, since written out in full
  // they could be longer than the buffer.
  snprintf(count, sizeof count, cells < 1e12L ? "%.0Lf" : "%.3Lg", cells);
  return formatted(_("%s cells, more than %zu"), count, maxSweepCells);
}

std::string sweepTooLong(const PerRoad<RateRange>& rates, int runs) {
  // Lists the rates to count them, hence only for a grid that gridTooLarge has accepted. A grid of
  // 13 by 13 with 100 runs a cell makes 16900 runs and passes; with 600 it makes 101400 and is
  // refused.
  size_t total = gridRates(rates[trafficLO]).size() * gridRates(rates[trafficNS]).size() *
                 static_cast<size_t>(runs);
  if (total <= maxSweepRuns) return "";
  // TRANSLATORS: the runs of a sweep in all, the runs of each cell, the most runs in all.
  return formatted(_("--sweep: %zu runs in all (--runs %d a cell), more than %zu"), total, runs,
                   maxSweepRuns);
}

// Shares count from 1: share 2 of 3 has cells 1, 4, 7 and so on. shareCount must be at least 1, as
// it is the divisor.
bool inShare(size_t cell, int shareIndex, int shareCount) {
  return cell % static_cast<size_t>(shareCount) == static_cast<size_t>(shareIndex - 1);
}

uint64_t runSeed(uint64_t seed, int run) {
  if (run == 0) return seed;
  // Unsigned arithmetic wraps at 2^64, as the mixing needs. The multipliers are odd and each step
  // can be undone, so for one seed, runs 1, 2, 3 and on get seeds that differ from one another.
  uint64_t z = seed + static_cast<uint64_t>(run) * 0x9E3779B97F4A7C15ull;
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  return z ^ (z >> 31);
}

SweepCell sweepCell(double lo, double ns, const std::vector<TrafficSummary>& runs,
                    const PrecisionTarget& precision) {
  // The braces fill the first three members in the order SweepCell declares them. cellCapacity
  // needs only these, so it can be asked before precisionMet is set.
  SweepCell cell{{lo, ns}, anyVehicles(runs), compareRuns(runs)};
  cell.runs = static_cast<int>(runs.size());
  const CellCapacity capacity = cellCapacity(cell);
  // A cell without vehicles, or with a compared policy over capacity, counts as having met the
  // precision: there is no steady difference that more runs would narrow down. Such a cell thus
  // never gets the "?" mark.
  cell.precisionMet = !precision.asked || !cell.vehicles || capacity == CellCapacity::over ||
                      capacity == CellCapacity::comparedOver ||
                      cellPrecisionMet(cell.comparison, precision);
  return cell;
}

std::vector<RunRequest> sweepCellRequests(const SweepSettings& settings, const RunRequest& base) {
  std::vector<double> los = gridRates(settings.rates[trafficLO]);
  std::vector<double> nss = gridRates(settings.rates[trafficNS]);
  std::vector<RunRequest> cells;
  // NS's rate changes fastest: with 3 rates of LO and 4 of NS, cell 6 is LO's rate 1 and NS's rate
  // 2, counted from 0. When either list is empty the loop does not run, so nothing is divided by
  // zero.
  for (size_t cell = 0; cell < los.size() * nss.size(); ++cell) {
    if (!inShare(cell, settings.shareIndex, settings.shareCount)) continue;
    RunRequest at = base;
    at.traffic.on = true;
    at.traffic.vehiclesPerMinute[trafficLO] = los[cell / nss.size()];
    at.traffic.vehiclesPerMinute[trafficNS] = nss[cell % nss.size()];
    cells.push_back(at);
  }
  return cells;
}

// Each run of a cell differs from the next in its seed alone. The runs of a cell stay together
// because sweepOfRuns recognises a cell by neighbouring requests with equal rates.
std::vector<RunRequest> sweepRequests(const SweepSettings& settings, const RunRequest& base) {
  std::vector<RunRequest> requests;
  for (RunRequest at : sweepCellRequests(settings, base))
    for (int run = 0; run < settings.runs; ++run) {
      at.seed = runSeed(settings.seed, run);
      requests.push_back(at);
    }
  return requests;
}

// Summary i must belong to request i, and there must be a request for each summary. The number of
// runs is not taken from the settings, because with a precision asked it can vary from cell to
// cell.
Sweep sweepOfRuns(const SweepSettings& settings, const std::vector<RunRequest>& requests,
                  const std::vector<TrafficSummary>& summaries) {
  Sweep sweep{settings, {}};
  auto ratesOf = [&](size_t i) {
    const TrafficOptions& t = requests[i].traffic;
    return std::make_pair(t.vehiclesPerMinute[trafficLO], t.vehiclesPerMinute[trafficNS]);
  };
  // `end` starts at `first`, which equals itself, so each round takes at least one run and the
  // loop ends. With 3 runs of one cell and 5 of the next, the rounds cover 0 to 2 and 3 to 7.
  for (size_t first = 0, end = 0; first < summaries.size(); first = end) {
    while (end < summaries.size() && ratesOf(end) == ratesOf(first)) ++end;
    std::vector<TrafficSummary> cellRuns(summaries.begin() + static_cast<long>(first),
                                         summaries.begin() + static_cast<long>(end));
    auto [lo, ns] = ratesOf(first);
    sweep.cells.push_back(sweepCell(lo, ns, cellRuns, settings.precision));
  }
  return sweep;
}

double lowestSaturation(const Comparison& c) {
  double lowest = INFINITY;
  for (int policy = 0; policy < policyCount; ++policy)
    lowest = std::min(lowest,
                      std::max(c.saturation[policy][trafficLO], c.saturation[policy][trafficNS]));
  return lowest;
}

// The gravest state is tested first, since a cell can fit several. If even the lowest saturation
// reaches overCapacity, so does every policy's. The later tests look only at the pair compared, so
// one cell can have a different state in each table.
CellCapacity cellCapacity(const SweepCell& cell, SweepBaseline baseline) {
  const Comparison& c = cell.comparison;
  if (!cell.vehicles) return CellCapacity::under;
  if (lowestSaturation(c) >= overCapacity) return CellCapacity::over;
  const int policy = baselinePolicy(c, baseline);
  if (c.over(adaptivePolicy) || c.over(policy)) return CellCapacity::comparedOver;
  if (c.near(adaptivePolicy) || c.near(policy)) return CellCapacity::near;
  return CellCapacity::under;
}

// Indexed by the enumerator, so the keys must stay in the order of CellCapacity. They are not
// translated, as they go into the CSV and the JSON.
const char* capacityKey(CellCapacity capacity) {
  static const char* const keys[] = {"under", "near", "compared over", "over"};
  return keys[static_cast<int>(capacity)];
}

std::string cellText(const SweepCell& cell, SweepBaseline baseline) {
  if (!cell.vehicles) return labWords::sweepNoVehicles;
  const CellCapacity capacity = cellCapacity(cell, baseline);
  if (capacity == CellCapacity::over) return _(labWords::sweepOver);
  const bool shortOfPrecision = !cell.precisionMet && baseline == SweepBaseline::bestFixed;
  // There is room for one mark, so the gravest wins: a compared policy over capacity, then too few
  // runs for the precision, then near capacity.
  const char* mark = capacity == CellCapacity::comparedOver ? "!"
                     : shortOfPrecision                     ? "?"
                     : capacity == CellCapacity::near       ? "*"
                                                            : "";
  const PairedComparison& c = baselineComparison(cell.comparison, baseline);
  if (c.verdict == Verdict::noClearDifference) return std::string("≈") + mark;
  // A relative difference of −0.853 reads "−85%", 0.042 reads "+4%", and 0.004 rounds to "0%"
  // without a sign. 11 makes 1100 percent and reads "×12": a wait 11 times longer on top of the
  // baseline's own.
  long percent = lround(100 * c.relative);
  // Four digits would fill a cell of the table to its neighbour's figure: a ratio instead.
  if (percent >= timesFrom) return "×" + std::to_string(lround(1 + c.relative)) + mark;
  // The minus sign is put in by hand and the number negated, so that no ASCII hyphen appears
  // beside it.
  if (percent < 0) return "−" + std::to_string(-percent) + "%" + mark;
  return (percent == 0 ? "" : "+") + std::to_string(percent) + "%" + mark;
}

std::string precisionLine(const PrecisionTarget& target, int mostRuns) {
  const std::string wanted = target.relative
                                 ? formatted(_(labWords::precisionShare), 100 * target.value)
                                 : formatted(_(labWords::precisionSeconds), target.value);
  // When fewer runs are allowed than are normally measured at least, the limit is given as the
  // minimum too, so the line never promises more than the limit.
  return formatted(_(labWords::precisionLine), wanted.c_str(), pilotRuns,
                   std::min(fewestMeasuredRuns, mostRuns), mostRuns);
}

// Works for a single share as well as for a whole sweep: the rows and columns come from the
// settings' full grid, and cells the sweep does not have stay blank.
std::string sweepTable(const Sweep& sweep) {
  const SweepSettings& s = sweep.settings;
  std::vector<double> los = gridRates(s.rates[trafficLO]), nss = gridRates(s.rates[trafficNS]);
  const long long seconds = s.durationMicroseconds / microsecondsPerSecond;
  std::string out =
      s.precision.asked
          ? formatted(_(labWords::sweepPreciseHeading), seconds, std::to_string(s.seed).c_str())
          : formatted(P_(labWords::sweepHeading.one, labWords::sweepHeading.many, s.runs), seconds,
                      s.runs, std::to_string(s.seed).c_str());
  if (s.precision.asked) out += precisionLine(s.precision, s.runs);
  out += _(labWords::sweepCapacityLegend);
  if (s.shareCount > 1) out += formatted(_(labWords::sweepShare), s.shareIndex, s.shareCount);
  // Points into sweep.cells, which must not change while the tables are made. The keys are exact
  // doubles, matched against the rates gridRates lists.
  std::map<std::pair<double, double>, const SweepCell*> cells;
  for (const SweepCell& cell : sweep.cells)
    cells[{cell.rates[trafficLO], cell.rates[trafficNS]}] = &cell;
  // The sentences fit a terminal's line; a grid's line is as wide as its columns make it.
  bool times = false;  // a cell reads "×N"
  // The legend stands above the tables, so all the texts are looked through beforehand. rfind from
  // position 0 tests whether the text starts with "×".
  for (const SweepCell& cell : sweep.cells)
    for (const BaselineTable& table : baselineTables)
      times = times || cellText(cell, table.baseline).rfind("×", 0) == 0;
  if (times) out += _(labWords::sweepTimesLegend);
  // Wrapped before the tables are added, so that their rows are not broken.
  out = wrappedLongLines(out, summaryColumns);
  for (const BaselineTable& table : baselineTables) {
    out += wrappedLongLines(_(table.heading), summaryColumns);
    out += padded(_(labWords::sweepCorner), cellWidth + 1);
    for (double ns : nss) out += padded(shortestNumber(ns), cellWidth);
    out += "\n";
    for (double lo : los) {
      out += padded(shortestNumber(lo), cellWidth) + " ";
      for (double ns : nss) {
        auto found = cells.find({lo, ns});
        out +=
            padded(found == cells.end() ? "" : cellText(*found->second, table.baseline), cellWidth);
      }
      out += "\n";
    }
  }
  return out;
}

// The header and the row below are two separate lists and must keep the same order and number of
// columns. Fields are joined without quotes, so none may hold a comma.
std::string sweepCsv(const Sweep& sweep) {
  std::string out =
      "lo_per_minute,ns_per_minute,runs,vehicles,adaptive_mean_wait_s,adaptive_ci95_low_s,"
      "adaptive_ci95_high_s,best_plan,best_fixed_mean_wait_s,fixed_30_30_mean_wait_s,"
      "difference_best_s,difference_best_ci95_low_s,difference_best_ci95_high_s,relative_best,"
      "verdict_best,difference_30_30_s,difference_30_30_ci95_low_s,difference_30_30_ci95_high_s,"
      "relative_30_30,verdict_30_30,cell,webster_mean_wait_s,actuated_mean_wait_s,"
      "difference_webster_s,difference_webster_ci95_low_s,difference_webster_ci95_high_s,"
      "relative_webster,verdict_webster,difference_actuated_s,difference_actuated_ci95_low_s,"
      "difference_actuated_ci95_high_s,relative_actuated,verdict_actuated,adaptive_saturation_lo,"
      "adaptive_saturation_ns,best_saturation_lo,best_saturation_ns,lowest_saturation,"
      "adaptive_overflow_lo_per_hour,adaptive_overflow_ns_per_hour,best_overflow_lo_per_hour,"
      "best_overflow_ns_per_hour,capacity,precision_met\n";
  for (const SweepCell& cell : sweep.cells) {
    const Comparison& c = cell.comparison;
    // Makes five fields in every case: the difference, the two ends of its interval, the relative
    // difference and the verdict. With one run the ends and the verdict are empty.
    auto paired = [](const PairedComparison& p, int policy = firstLevelPlan) {
      return shortestNumber(p.difference.mean) + "," + csvInterval(p.difference, true) + "," +
             csvInterval(p.difference, false) + "," + shortestNumber(p.relative) + "," +
             (p.verdict == Verdict::oneRun ? "" : verdictText(p.verdict, policy));
    };
    // The plan's index among all the policies, for the saturation and overflow arrays; c.best
    // itself counts from the first fixed plan, as c.fixed and c.levelPlans do.
    const int best = firstLevelPlan + c.best;
    auto roads = [](const PerRoad<double>& figures) {
      return shortestNumber(figures[trafficLO]) + "," + shortestNumber(figures[trafficNS]);
    };
    out += shortestNumber(cell.rates[trafficLO]) + "," + shortestNumber(cell.rates[trafficNS]) +
           "," + std::to_string(cell.runs) + "," + (cell.vehicles ? "yes" : "no") + "," +
           shortestNumber(c.adaptive.mean) + "," + csvInterval(c.adaptive, true) + "," +
           csvInterval(c.adaptive, false) + "," + planName(c.levelPlans[c.best]) + "," +
           shortestNumber(c.fixed[c.best].mean) + "," +
           shortestNumber(c.fixed[fixedPlan3030].mean) + "," + paired(c.againstBest) + "," +
           paired(c.against3030) + "," + cellText(cell) + "," + shortestNumber(c.webster.mean) +
           "," + shortestNumber(c.actuated.mean) + "," + paired(c.againstWebster, websterPolicy) +
           "," + paired(c.againstActuated, actuatedPolicy) + "," +
           roads(c.saturation[adaptivePolicy]) + "," + roads(c.saturation[best]) + "," +
           shortestNumber(lowestSaturation(c)) + "," + roads(c.overflowPerHour[adaptivePolicy]) +
           "," + roads(c.overflowPerHour[best]) + "," + capacityKey(cellCapacity(cell)) + "," +
           (cell.precisionMet ? "yes" : "no") + "\n";
  }
  return out;
}

// The settings include the share's index and count, from which mergeSweeps tells which part of the
// grid the cells are.
std::string sweepJson(const Sweep& sweep) {
  Json cells = Json::array();
  for (const SweepCell& cell : sweep.cells) cells.push_back(cellJson(cell));
  Json j = {{"sweep", settingsJson(sweep.settings)}, {"cells", cells}};
  return j.dump(2) + "\n";
}

// Reads every share before comparing any, then checks them against the first one, then sorts the
// cells. Once the reading has succeeded `sweep` is overwritten, so after a later failure it can
// hold some of the cells and is not to be used.
bool mergeSweeps(std::istream& shares, Sweep& sweep, std::string& error) {
  std::vector<Sweep> parts;
  // The library's messages are in English and name its own insides: said in our words.
  try {
    // The white space is skipped first; otherwise the newline that ends a share would look like
    // the start of another.
    while ((shares >> std::ws).peek() != std::char_traits<char>::eof()) {
      Json j;
      // Takes one JSON value and leaves the stream after it, which lets the objects simply follow
      // one another.
      shares >> j;
      Sweep part;
      part.settings = settingsFrom(j.at("sweep"));
      // Checked before the cells are read and before the grid is listed further down. The number
      // in the message is the share's place in the input, not its index K.
      error = settingsProblem(part.settings);
      if (!error.empty()) {
        error = formatted(_("standard input, share %zu: %s"), parts.size() + 1, error.c_str());
        return false;
      }
      for (const Json& cell : j.at("cells")) part.cells.push_back(cellFrom(cell));
      parts.push_back(part);
    }
  } catch (const nlohmann::json::parse_error& problem) {
    error = formatted(_("standard input, byte %zu: not JSON"), problem.byte);
    return false;
  } catch (const std::exception&) {  // the library's, or a seed that is no number
    error = formatted(_("standard input, share %zu: JSON, but not a sweep's share as "
                        "--cells K/N --json writes it"),
                      parts.size() + 1);
    return false;
  }
  if (parts.empty()) {
    error = _("standard input: no share of a sweep to merge");
    return false;
  }
  const SweepSettings& first = parts.front().settings;
  // seen[k] stands for share k + 1.
  std::vector<bool> seen(static_cast<size_t>(std::max(first.shareCount, 1)), false);
  sweep = Sweep{first, {}};
  for (const Sweep& part : parts) {
    const SweepSettings& s = part.settings;
    if (!sameSweep(s, first)) {
      error =
          _("the shares are not of one sweep: their grids, durations, runs, seeds, red "
            "runners, traffic models or lost times differ");
      return false;
    }
    // The index is checked against the range before it is used in `seen`. Since sameSweep has just
    // found the share counts equal, an index within s.shareCount is also within `seen`.
    if (s.shareIndex < 1 || s.shareIndex > s.shareCount || seen[s.shareIndex - 1]) {
      error = formatted(_("share %d of %d is there twice, or is not a share of the sweep"),
                        s.shareIndex, s.shareCount);
      return false;
    }
    seen[s.shareIndex - 1] = true;
    sweep.cells.insert(sweep.cells.end(), part.cells.begin(), part.cells.end());
  }
  for (size_t k = 0; k < seen.size(); ++k)
    if (!seen[k]) {
      error = formatted(_("share %zu of %zu is missing"), k + 1, seen.size());
      return false;
    }
  std::vector<double> los = gridRates(first.rates[trafficLO]),
                      nss = gridRates(first.rates[trafficNS]);
  // The cell's number in the grid, worked out from its rates as the reverse of sweepCellRequests.
  // The shares take turns through the grid, so joining them mixes the order: two shares of four
  // cells give 0, 2, 1, 3.
  auto number = [&](const SweepCell& cell) {
    size_t row = std::find(los.begin(), los.end(), cell.rates[trafficLO]) - los.begin();
    size_t column = std::find(nss.begin(), nss.end(), cell.rates[trafficNS]) - nss.begin();
    return row * nss.size() + column;
  };
  std::stable_sort(sweep.cells.begin(), sweep.cells.end(),
                   [&](const SweepCell& a, const SweepCell& b) { return number(a) < number(b); });
  // The result is now a whole grid, so sweepTable leaves out the line about shares, and its JSON
  // reads as share 1 of 1.
  sweep.settings.shareIndex = sweep.settings.shareCount = 1;
  return true;
}
