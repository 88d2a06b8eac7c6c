#include "realmode/host/apps/crossing_options.h"

#include <math.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include <charconv>
#include <iterator>
#include <type_traits>

#include "realmode/host/lab/sweep.h"
#include "realmode/host/text/board_words.h"
#include "realmode/host/text/message_text.h"
#include "realmode/host/text/translate.h"

namespace {
constexpr uint32_t lastBase = 0xFFFE;  // data at the base, status at base + 1
constexpr size_t maxHexDigits = 4;
constexpr int64_t longestSimulation = 7 * 24 * secondsPerHour;  // seconds

// The long options without a short letter.
enum LongOnly : int {
  speedOption = 256,
  trafficOption,
  seedOption,
  redRunnersOption,
  simulateOption,
  jsonOption,
  runsOption,
  sweepOption,
  cellsOption,
  csvOption,
  threadsOption,
  mergeOption,
  seriesOption,
  seriesStepOption
};

constexpr int maxRuns = 1000;
constexpr int sweepRuns = 5;  // a cell's runs unless --runs says otherwise
constexpr int maxThreads = 1024;

struct DurationUnit {
  char letter;
  int64_t seconds;
};
const DurationUnit durationUnits[] = {{'s', 1}, {'m', secondsPerMinute}, {'h', secondsPerHour}};

// The whole text as one number, or false.
template <typename Number>
bool parseNumber(const std::string& text, Number& value) {
  const char* end = text.data() + text.size();
#if !defined(__cpp_lib_to_chars)
  // The web page's C++ library converts integers only: a floating-point number through strtod
  // (the options are read in the C locale), taking what from_chars takes.
  if constexpr (std::is_floating_point_v<Number>) {
    if (text.empty() || text.find_first_of(" \t\n+xXpP") != std::string::npos) return false;
    char* stop = nullptr;
    value = strtod(text.c_str(), &stop);
    return stop == end;
  } else
#endif
  {
    auto [stop, problem] = std::from_chars(text.data(), end, value);
    return !text.empty() && problem == std::errc() && stop == end;
  }
}

bool overlaps(uint16_t a, uint16_t b) { return a == b || a + 1 == b || b + 1 == a; }

std::string rangeText(const OptionLimits& limits);
std::string shortest(double value);

bool within(const OptionLimits& limits, double value) {
  return value >= limits.lowest && value <= limits.highest;
}

// A whole number within limits into number; else the error of --option, what naming the value.
template <typename Number>
std::string wholeNumber(const char* value, const OptionLimits& limits, Number& number,
                        const char* what, const char* option) {
  if (!parseNumber(std::string(value), number) || !within(limits, number))
    return invalidValue(what, value, option,
                        formatted(_("a whole number from %s"), rangeText(limits).c_str()));
  return "";
}

std::string applyBoard(CrossingOptions& o, const char* value, const OptionLimits& limits) {
  o.boardGiven = true;
  if (strcmp(value, "none") == 0) {
    o.board = false;
    return "";
  }
  if (!parsePortBase(value, o.boardBase))
    return invalidValue(N_("port address"), value, "board",
                        formatted(_("hexadecimal from %s, or none"), rangeText(limits).c_str()));
  o.board = true;
  return "";
}

std::string applyParport(CrossingOptions& o, const char* value, const OptionLimits& limits) {
  std::string text = value;
  size_t equals = text.find('=');
  ParportOption parport;
  if (equals == std::string::npos || equals + 1 == text.size())
    return invalidValue(N_("port and device"), text, "parport",
                        _("ADDR=DEVICE, e.g. 378=/dev/parport0"));
  if (!parsePortBase(text.substr(0, equals), parport.base))
    return invalidValue(N_("port address"), text.substr(0, equals), "parport",
                        formatted(_("hexadecimal from %s"), rangeText(limits).c_str()));
  parport.device = text.substr(equals + 1);
  o.parports.push_back(parport);
  return "";
}

std::string applyTrace(CrossingOptions& o, const char* value, const OptionLimits&) {
  if (*value == '\0') return invalidValue(N_("file name"), value, "trace", _("empty"));
  o.traceFile = value;
  return "";
}

std::string applyFinalScreen(CrossingOptions& o, const char*, const OptionLimits&) {
  o.finalScreen = true;
  return "";
}

std::string applySpeed(CrossingOptions& o, const char* value, const OptionLimits& limits) {
  return wholeNumber(value, limits, o.speed, N_("speed"), "speed");
}

// A value a road, ROAD=VALUE,... in either order (LO or lo, NS or ns), each road at most once:
// take(index, road, value) for each item in turn, until one answers an error. invalid when an
// item is no road's or names a road again; given says which roads came.
template <typename Take>
std::string eachRoad(const std::string& text, const std::string& invalid, bool (&given)[2],
                     Take take) {
  size_t start = 0;
  do {
    size_t comma = text.find(',', start);
    std::string item = text.substr(start, comma == std::string::npos ? comma : comma - start);
    start = comma == std::string::npos ? text.size() + 1 : comma + 1;
    size_t equals = item.find('=');
    std::string road = equals == std::string::npos ? "" : item.substr(0, equals);
    int index = road == "LO" || road == "lo" ? 0 : road == "NS" || road == "ns" ? 1 : -1;
    if (index < 0 || given[index]) return invalid;
    std::string error = take(index, road, item.substr(equals + 1));
    if (!error.empty()) return error;
    given[index] = true;
  } while (start <= text.size());
  return "";
}

// LO=R,NS=R in either order; a road left out has no traffic.
std::string applyTraffic(CrossingOptions& o, const char* value, const OptionLimits& limits) {
  const std::string text = value;
  const std::string form =
      formatted(_("LO=R,NS=R, R vehicles a minute from %s (a road may be left out)"),
                rangeText(limits).c_str());
  const std::string invalid = invalidValue(N_("traffic"), text, "traffic", form);
  bool given[2] = {false, false};
  std::string error =
      eachRoad(text, invalid, given, [&](int index, const std::string&, const std::string& value) {
        double rate = 0;
        if (!parseNumber(value, rate) || !within(limits, rate)) return invalid;
        o.traffic.vehiclesPerMinute[index] = rate;
        return std::string();
      });
  if (!error.empty()) return error;
  o.traffic.on = true;
  return "";
}

std::string applySeed(CrossingOptions& o, const char* value, const OptionLimits&) {
  if (!parseNumber(std::string(value), o.traffic.seed))
    return invalidValue(N_("seed"), value, "seed",
                        formatted(_("a whole number from %s"), "0 to 18446744073709551615"));
  o.traffic.seedGiven = true;
  return "";
}

std::string applyRedRunners(CrossingOptions& o, const char* value, const OptionLimits& limits) {
  double share = 0;
  if (!parseNumber(std::string(value), share) || !within(limits, share))
    return invalidValue(N_("share"), value, "red-runners",
                        formatted(_("from %s"), rangeText(limits).c_str()));
  o.traffic.redRunnerShare = share;
  o.traffic.redRunnersGiven = true;
  return "";
}

std::string applySimulate(CrossingOptions& o, const char* value, const OptionLimits& limits) {
  if (!parseDuration(value, o.simulateMicroseconds))
    return invalidValue(
        N_("length"), value, "simulate",
        formatted(_("such as 45s, 90m, 1h30m or 1.5h, from %s"), rangeText(limits).c_str()));
  return "";
}

std::string applyJson(CrossingOptions& o, const char*, const OptionLimits&) {
  o.json = true;
  return "";
}

std::string applyRuns(CrossingOptions& o, const char* value, const OptionLimits& limits) {
  std::string error = wholeNumber(value, limits, o.batch.runs, N_("number of runs"), "runs");
  if (!error.empty()) return error;
  o.batch.runsGiven = true;
  return "";
}

// One road's rates of a sweep: A..B/STEP, or A alone.
bool parseRateRange(const std::string& text, RateRange& range) {
  size_t dots = text.find("..");
  if (dots == std::string::npos) {
    if (!parseNumber(text, range.from)) return false;
    range.to = range.from;
    range.step = 1;
    return true;
  }
  size_t slash = text.find('/', dots);
  if (slash == std::string::npos) return false;
  return parseNumber(text.substr(0, dots), range.from) &&
         parseNumber(text.substr(dots + 2, slash - dots - 2), range.to) &&
         parseNumber(text.substr(slash + 1), range.step);
}

// LO=A..B/STEP,NS=C..D/STEP in either order, both roads.
std::string applySweep(CrossingOptions& o, const char* value, const OptionLimits& limits) {
  const std::string text = value;
  const std::string form = formatted(
      _("LO=A..B/STEP,NS=C..D/STEP (or a road's one rate, LO=A), rates from %s vehicles a minute"),
      rangeText(limits).c_str());
  const std::string invalid = invalidValue(N_("grid"), text, "sweep", form);
  bool given[2] = {false, false};
  std::string error = eachRoad(
      text, invalid, given, [&](int index, const std::string& road, const std::string& value) {
        RateRange range;
        if (!parseRateRange(value, range) || !within(limits, range.from) ||
            !within(limits, range.to))
          return invalid;
        if (!(range.step > 0))
          return invalidValue(N_("grid"), text, "sweep",
                              formatted(_("road %s's STEP must be above 0"), road.c_str()));
        if (range.to < range.from)
          return invalidValue(
              N_("grid"), text, "sweep",
              formatted(_("road %s's rates run from %s down to %s: an empty grid"), road.c_str(),
                        shortest(range.from).c_str(), shortest(range.to).c_str()));
        o.batch.rates[index] = range;
        return std::string();
      });
  if (!error.empty()) return error;
  if (!given[0] || !given[1])
    return invalidValue(N_("grid"), text, "sweep", formatted(_("both roads: %s"), form.c_str()));
  std::string tooLarge = gridTooLarge(o.batch.rates);
  if (!tooLarge.empty()) return invalidValue(N_("grid"), text, "sweep", tooLarge);
  o.batch.sweep = true;
  return "";
}

std::string applyCells(CrossingOptions& o, const char* value, const OptionLimits& limits) {
  std::string text = value;
  size_t slash = text.find('/');
  int index = 0, count = 0;
  if (slash == std::string::npos || !parseNumber(text.substr(0, slash), index) ||
      !parseNumber(text.substr(slash + 1), count) || !within(limits, count) || index < 1 ||
      index > count)
    return invalidValue(
        N_("share"), value, "cells",
        formatted(_("K/N, share K of N, K from 1 to N and N from %s"), rangeText(limits).c_str()));
  o.batch.shareIndex = index;
  o.batch.shareCount = count;
  o.batch.cellsGiven = true;
  return "";
}

std::string applyCsv(CrossingOptions& o, const char*, const OptionLimits&) {
  o.batch.csv = true;
  return "";
}

std::string applyThreads(CrossingOptions& o, const char* value, const OptionLimits& limits) {
  std::string error =
      wholeNumber(value, limits, o.batch.threads, N_("number of threads"), "threads");
  if (!error.empty()) return error;
  o.batch.threadsGiven = true;
  return "";
}

std::string applyMerge(CrossingOptions& o, const char*, const OptionLimits&) {
  o.batch.merge = true;
  return "";
}

std::string applySeries(CrossingOptions& o, const char* value, const OptionLimits&) {
  if (*value == '\0') return invalidValue(N_("file name"), value, "series", _("empty"));
  o.batch.seriesFile = value;
  return "";
}

std::string applySeriesStep(CrossingOptions& o, const char* value, const OptionLimits& limits) {
  if (!parseDuration(value, o.batch.seriesStepMicroseconds))
    return invalidValue(N_("step"), value, "series-step",
                        formatted(_("such as 1m or 30s, from %s"), rangeText(limits).c_str()));
  o.batch.seriesStepGiven = true;
  return "";
}

std::string shortest(double value) {
  char text[32];
  snprintf(text, sizeof text, "%g", value);
  return text;
}

// A length of time in its largest whole unit: 90 s as "90s", 604800 s as "168h".
std::string durationText(int64_t seconds) {
  for (size_t i = std::size(durationUnits); i-- > 1;)
    if (seconds % durationUnits[i].seconds == 0)
      return std::to_string(seconds / durationUnits[i].seconds) + durationUnits[i].letter;
  return std::to_string(seconds) + durationUnits[0].letter;
}

std::string limitText(OptionLimits::Kind kind, double value) {
  char text[32];
  switch (kind) {
    case OptionLimits::address:
      snprintf(text, sizeof text, "%X", static_cast<unsigned>(value));
      return text;
    case OptionLimits::duration:
      return durationText(static_cast<int64_t>(value));
    default:
      return shortest(value);
  }
}

// "LOWEST to HIGHEST", as the help and the errors write the limits.
std::string rangeText(const OptionLimits& limits) {
  // TRANSLATORS: the lowest and the highest value of an option.
  return formatted(_("%s to %s"), limitText(limits.kind, limits.lowest).c_str(),
                   limitText(limits.kind, limits.highest).c_str());
}
constexpr OptionLimits noLimits{OptionLimits::none, "", 0, 0};
constexpr OptionLimits addressLimits{OptionLimits::address, "ADDR", 0, lastBase};

// Each option: its getopt_long entry, its value's name, its group in the help, what it does,
// the limits of its value, its default, and how it changes the options.
const std::vector<CrossingOptionRow>& rows() {
  static const std::vector<CrossingOptionRow> table = {
      {{"board", required_argument, nullptr, 'b'},
       "ADDR|none",
       OptionGroup::machine,
       N_("the simulated board's data register at ADDR, status at ADDR+1; none: no simulated "
          "board"),
       addressLimits,
       limitText(OptionLimits::address, defaultBoardBase),
       applyBoard},
      {{"parport", required_argument, nullptr, 'p'},
       "ADDR=DEV",
       OptionGroup::machine,
       N_("a Linux parallel-port device, e.g. /dev/parport0, at ADDR; may be given more than "
          "once; the default board gives way to a device at its address"),
       addressLimits,
       N_("none"),
       applyParport},
      {{"trace", required_argument, nullptr, 't'},
       "FILE",
       OptionGroup::machine,
       N_("write every data-register write, sensor change and key of a run to FILE: CSV, or a "
          "Value Change Dump when FILE ends in .vcd"),
       noLimits,
       N_("none"),
       applyTrace},
      {{"final-screen", no_argument, nullptr, 'f'},
       nullptr,
       OptionGroup::machine,
       N_("write the final screen as 25 lines of UTF-8 text at the end: off a terminal instead "
          "of the console text, on one once the picture is gone"),
       noLimits,
       N_("off"),
       applyFinalScreen},
      {{"speed", required_argument, nullptr, speedOption},
       "N",
       OptionGroup::machine,
       N_("the PC's clock (ticks, date, time) runs N times as fast as real time; with a real "
          "port the lights just change faster"),
       {OptionLimits::number, "N", 1, maxSpeed},
       shortest(CrossingSetup().speed),
       applySpeed},
      {{"traffic", required_argument, nullptr, trafficOption},
       "LO=R,NS=R",
       OptionGroup::traffic,
       N_("vehicles arrive at random, R a minute on each road (a road left out has none); on "
          "red they queue, and at green leave one every 2 s"),
       {OptionLimits::number, "R", 0, maxVehiclesPerMinute},
       N_("none"),
       applyTraffic},
      {{"red-runners", required_argument, nullptr, redRunnersOption},
       "P",
       OptionGroup::traffic,
       N_("the share of vehicles arriving on red that run it"),
       {OptionLimits::number, "P", 0, 1},
       shortest(defaultRedRunnerShare),
       applyRedRunners},
      {{"seed", required_argument, nullptr, seedOption},
       "S",
       OptionGroup::traffic,
       N_("the traffic of an earlier run again; the seed in use is shown in the panel and the "
          "trace"),
       noLimits,
       N_("a new one"),
       applySeed},
      {{"simulate", required_argument, nullptr, simulateOption},
       "DURATION",
       OptionGroup::traffic,
       N_("no terminal, no real time: start the signal, let DURATION pass (45s, 90m, 8h, "
          "1h30m, 1.5h), quit, and print a summary of the traffic and the policy against fixed "
          "plans; the board at LPT1 to LPT4"),
       {OptionLimits::duration, "DURATION", 1, longestSimulation},
       N_("off"),
       applySimulate},
      {{"json", no_argument, nullptr, jsonOption},
       nullptr,
       OptionGroup::traffic,
       N_("the summary of --simulate as one JSON object"),
       noLimits,
       "",
       applyJson},
      {{"runs", required_argument, nullptr, runsOption},
       "N",
       OptionGroup::batch,
       // xgettext:no-c-format
       N_("N runs of --simulate, the first with the seed and the others with seeds derived from "
          "it: "
          "each figure's mean and 95% interval, and adaptive against fixed run by run"),
       {OptionLimits::number, "N", 1, maxRuns},
       N_("1, 5 with --sweep"),
       applyRuns},
      {{"sweep", required_argument, nullptr, sweepOption},
       "GRID",
       OptionGroup::batch,
       N_("--simulate at every pair of rates of GRID, LO=A..B/STEP,NS=C..D/STEP: a table of the "
          "adaptive mean wait against the best fixed plan's, rows road LO's rate, columns road "
          "NS's"),
       {OptionLimits::number, "A to D", 0, maxVehiclesPerMinute},
       N_("off"),
       applySweep},
      {{"cells", required_argument, nullptr, cellsOption},
       "K/N",
       OptionGroup::batch,
       N_("only share K of N of the grid's cells, for a batch system's job array; --merge joins "
          "the shares' JSON"),
       {OptionLimits::number, "N", 1, maxSweepCells},
       "1/1",
       applyCells},
      {{"csv", no_argument, nullptr, csvOption},
       nullptr,
       OptionGroup::batch,
       N_("the sweep's cells as CSV"),
       noLimits,
       "",
       applyCsv},
      {{"threads", required_argument, nullptr, threadsOption},
       "N",
       OptionGroup::batch,
       N_("runs at once for --runs and --sweep; the figures are the same for any N"),
       {OptionLimits::number, "N", 1, maxThreads},
       N_("one a core"),
       applyThreads},
      {{"merge", no_argument, nullptr, mergeOption},
       nullptr,
       OptionGroup::batch,
       N_("read the JSON of every share of a sweep (--cells K/N --json) on standard input and "
          "write the whole sweep's table, or its --json or --csv"),
       noLimits,
       "",
       applyMerge},
      {{"series", required_argument, nullptr, seriesOption},
       "FILE",
       OptionGroup::batch,
       N_("a CSV of the run over time: a row a step with each road's queue, arrivals, departures "
          "and green, and the policy level"),
       noLimits,
       N_("none"),
       applySeries},
      {{"series-step", required_argument, nullptr, seriesStepOption},
       "DURATION",
       OptionGroup::batch,
       N_("the time of a row of --series"),
       {OptionLimits::duration, "DURATION", 1, longestSimulation},
       "1m",
       applySeriesStep},
  };
  return table;
}

// Two devices may not share a register. The default board gives way to a real port at its
// address; a board placed with --board does not.
std::string checkAddresses(CrossingOptions& o) {
  for (size_t i = 0; i < o.parports.size(); ++i) {
    const ParportOption& p = o.parports[i];
    for (size_t j = 0; j < i; ++j)
      if (overlaps(p.base, o.parports[j].base))
        return formatted(_("--parport %s=%s: its registers overlap those of %s at %s"),
                         hexAddress(p.base).c_str(), p.device.c_str(), o.parports[j].device.c_str(),
                         hexAddress(o.parports[j].base).c_str());
    if (o.board && overlaps(p.base, o.boardBase)) {
      if (o.boardGiven)
        return formatted(_("--parport %s=%s: its registers overlap the simulated board at %s "
                           "(move the board with --board ADDR, or --board none)"),
                         hexAddress(p.base).c_str(), p.device.c_str(),
                         hexAddress(o.boardBase).c_str());
      o.board = false;
    }
  }
  return "";
}

// Options that need another, or that another rules out. After checkAddresses, which may take
// the default board away.
std::string checkBatch(const CrossingOptions& o) {
  const LabBatch& b = o.batch;
  const bool simulate = o.simulateMicroseconds > 0, manyRuns = b.runs > 1 || b.sweep;
  if (o.json && b.csv) return _("--json and --csv: one output at a time");
  if (b.merge && (simulate || o.traffic.on || b.sweep || b.runsGiven || b.cellsGiven ||
                  !b.seriesFile.empty() || b.threadsGiven || !o.traceFile.empty()))
    return _("--merge reads the shares' JSON on standard input, and takes only --json or --csv");
  if (b.merge) return "";
  const char* needsSimulate[][2] = {
      {b.sweep ? "--sweep" : nullptr,
       N_("--sweep: each cell is a simulated run; give --simulate too")},
      {b.runsGiven ? "--runs" : nullptr, N_("--runs: repeats --simulate; give --simulate too")},
      {!b.seriesFile.empty() ? "--series" : nullptr,
       N_("--series: follows --simulate; give it too")},
  };
  for (const auto& need : needsSimulate)
    if (need[0] != nullptr && !simulate) return _(need[1]);
  if (b.seriesStepGiven && b.seriesFile.empty()) return _("--series-step: only with --series FILE");
  if (b.cellsGiven && !b.sweep) return _("--cells: a share of the grid of --sweep; give it too");
  if (b.csv && !b.sweep) return _("--csv: only the table of --sweep or --merge");
  if (b.threadsGiven && !manyRuns) return _("--threads: only for --runs or --sweep");
  if (b.sweep) {
    std::string tooLong = sweepTooLong(b.rates, b.runsGiven ? b.runs : sweepRuns);
    if (!tooLong.empty()) return tooLong;
  }
  if (b.sweep && o.traffic.on) return _("--sweep sets both roads' rates; --traffic does not apply");
  if (manyRuns && !o.traceFile.empty())
    return _("--trace follows one run; not with --runs or --sweep");
  if (manyRuns && !b.seriesFile.empty())
    return _("--series follows one run; not with --runs or --sweep");
  return "";
}

std::string checkCombinations(const CrossingOptions& o) {
  std::string batch = checkBatch(o);
  if (!batch.empty() || o.batch.merge) return batch;
  const TrafficOptions& t = o.traffic;
  // TRANSLATORS: %s is an option, --traffic or --simulate.
  const char* noBoard =
      _("%s needs the simulated board, and there is none (--board none, or a --parport at its "
        "address)");
  if (t.on && !o.board) return formatted(noBoard, "--traffic");
  const bool traffic = t.on || o.batch.sweep;
  if (!traffic && t.seedGiven)
    return _("--seed: there is no traffic to repeat; give --traffic too");
  if (!traffic && t.redRunnersGiven)
    return _("--red-runners: there is no traffic; give --traffic too");
  if (o.json && o.simulateMicroseconds == 0) return _("--json: only the summary of --simulate");
  if (o.simulateMicroseconds == 0) return "";
  if (!o.board) return formatted(noBoard, "--simulate");
  if (startKeysFor(o.boardBase).empty())
    return formatted(_("--simulate: the program drives one of LPT1 to LPT4 (378, 278, 3BC, 2BC), "
                       "so a board at %s would never see a light change"),
                     hexAddress(o.boardBase).c_str());
  if (!o.parports.empty()) return _("--simulate: runs on virtual time, without a real port");
  if (o.speed != 1) return _("--simulate: runs as fast as it can; --speed does not apply");
  if (o.finalScreen) return _("--simulate: shows no screen; --final-screen does not apply");
  return "";
}
}  // namespace

bool parseDuration(const std::string& text, int64_t& microseconds) {
  // Amounts with their units, largest unit first, each unit once: 8h, 1h30m, 1.5h, 90m, 45s.
  double total = 0;
  size_t at = 0, unitsLeft = std::size(durationUnits);
  while (at < text.size()) {
    size_t end = text.find_first_not_of("0123456789.", at);
    if (end == std::string::npos || end == at) return false;
    double amount = 0;
    if (!parseNumber(text.substr(at, end - at), amount)) return false;
    size_t unit = unitsLeft;
    while (unit > 0 && durationUnits[unit - 1].letter != text[end]) --unit;
    if (unit == 0) return false;
    total += amount * static_cast<double>(durationUnits[unit - 1].seconds);
    unitsLeft = unit - 1;
    at = end + 1;
  }
  if (!(total >= 1 && total <= static_cast<double>(longestSimulation))) return false;
  microseconds = llround(total * microsecondsPerSecond);
  return true;
}

bool parsePortBase(const std::string& text, uint16_t& base) {
  std::string digits = text;
  if (digits.size() > 2 && (digits.compare(0, 2, "0x") == 0 || digits.compare(0, 2, "0X") == 0))
    digits = digits.substr(2);
  else if (digits.size() > 1 && (digits.back() == 'h' || digits.back() == 'H'))
    digits.pop_back();
  if (digits.empty() || digits.size() > maxHexDigits) return false;
  uint32_t value = 0;
  for (char c : digits) {
    int digit = c >= '0' && c <= '9'   ? c - '0'
                : c >= 'a' && c <= 'f' ? c - 'a' + 10
                : c >= 'A' && c <= 'F' ? c - 'A' + 10
                                       : -1;
    if (digit < 0) return false;
    value = value * 16 + static_cast<uint32_t>(digit);
  }
  if (value > lastBase) return false;
  base = static_cast<uint16_t>(value);
  return true;
}

const std::vector<option>& crossingOptionTable() {
  static const std::vector<option> table = optionTableOf(rows());
  return table;
}

ParsedOptions parseCrossingOptions(const std::vector<std::string>& arguments) {
  ParsedOptions parsed;
  ScanResult scan =
      scanCommandLine(arguments, crossingOptionTable(), [&](int val, const char* value) {
        for (const CrossingOptionRow& row : rows())
          if (row.longOption.val == val) return row.apply(parsed.options, value, row.limits);
        return std::string();
      });
  parsed.options.request = scan.request;
  parsed.error = scan.error;
  if (parsed.error.empty() && scan.request == Request::run)
    parsed.error = checkAddresses(parsed.options);
  if (parsed.error.empty() && scan.request == Request::run)
    parsed.error = checkCombinations(parsed.options);
  LabBatch& batch = parsed.options.batch;
  if (batch.sweep && !batch.runsGiven) batch.runs = sweepRuns;
  return parsed;
}

const std::vector<CrossingOptionRow>& crossingOptionRows() { return rows(); }

std::string limitsSentence(const OptionLimits& limits) {
  if (limits.kind == OptionLimits::none) return "";
  // TRANSLATORS: the name of an option's value, such as N, and its range ("1 to 100").
  return formatted(_("%s from %s"), limits.of, rangeText(limits).c_str());
}

std::string crossingUsage() {
  std::vector<OptionHelp> groups[3];
  std::vector<OptionHelp> all = informationOptionsHelp();
  for (const CrossingOptionRow& row : rows()) {
    std::string limits = limitsSentence(row.limits);
    std::string help = limits.empty() ? _(row.help) : std::string(_(row.help)) + "; " + limits;
    std::string defaultValue = row.defaultValue.empty() ? "" : _(row.defaultValue.c_str());
    OptionHelp entry{row.longOption, row.valueName, help, defaultValue};
    groups[static_cast<int>(row.group)].push_back(entry);
    all.push_back(entry);
  }
  const size_t column = descriptionColumn(all);
  return formatted(_("Usage: %s [OPTION]..."), "crossing") + "\n" +
         helpParagraph(_("The adaptive traffic light on a virtual PC, shown in this terminal with "
                         "a panel of the parallel-port board beside or below the 80x25 screen. "
                         "Off a terminal, keys come from standard input and the console text goes "
                         "to standard output.")) +
         "\n" +
         helpParagraph(_("Machine options (ADDR is a port address in hexadecimal: 378, 0x278, "
                         "3BCh):")) +
         optionsHelp(groups[static_cast<int>(OptionGroup::machine)], column) + "\n" +
         helpParagraph(_("Traffic on the simulated board's sensors (times are the PC's):")) +
         optionsHelp(groups[static_cast<int>(OptionGroup::traffic)], column) + "\n" +
         helpParagraph(_("Simulated runs in numbers (with --simulate):")) +
         optionsHelp(groups[static_cast<int>(OptionGroup::batch)], column) + "\n" +
         optionsHelp(informationOptionsHelp(), column) + "\n" +
         helpParagraph(_("Exit status: the program's own (0 after menu choice 3), 130 after "
                         "Ctrl-C, 1 when the input ends off a terminal or the terminal goes away, "
                         "2 for options that cannot be used, 3 when the output cannot be "
                         "written.")) +
         helpParagraph(_("The keys, the trace's format and examples: man crossing."));
}
