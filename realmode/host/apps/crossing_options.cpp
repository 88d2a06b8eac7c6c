#include "realmode/host/apps/crossing_options.h"

#include <math.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include <charconv>
#include <iterator>
#include <type_traits>

#include "realmode/host/text/board_words.h"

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
  jsonOption
};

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

bool within(const OptionLimits& limits, double value) {
  return value >= limits.lowest && value <= limits.highest;
}

std::string applyBoard(CrossingOptions& o, const char* value, const OptionLimits& limits) {
  o.boardGiven = true;
  if (strcmp(value, "none") == 0) {
    o.board = false;
    return "";
  }
  if (!parsePortBase(value, o.boardBase))
    return invalidValue("port address", value, "board",
                        "hexadecimal from " + rangeText(limits) + ", or none");
  o.board = true;
  return "";
}

std::string applyParport(CrossingOptions& o, const char* value, const OptionLimits& limits) {
  std::string text = value;
  size_t equals = text.find('=');
  ParportOption parport;
  if (equals == std::string::npos || equals + 1 == text.size())
    return invalidValue("port and device", text, "parport", "ADDR=DEVICE, e.g. 378=/dev/parport0");
  if (!parsePortBase(text.substr(0, equals), parport.base))
    return invalidValue("port address", text.substr(0, equals), "parport",
                        "hexadecimal from " + rangeText(limits));
  parport.device = text.substr(equals + 1);
  o.parports.push_back(parport);
  return "";
}

std::string applyTrace(CrossingOptions& o, const char* value, const OptionLimits&) {
  if (*value == '\0') return invalidValue("file name", value, "trace", "empty");
  o.traceFile = value;
  return "";
}

std::string applyFinalScreen(CrossingOptions& o, const char*, const OptionLimits&) {
  o.finalScreen = true;
  return "";
}

std::string applySpeed(CrossingOptions& o, const char* value, const OptionLimits& limits) {
  if (!parseNumber(std::string(value), o.speed) || !within(limits, o.speed))
    return invalidValue("speed", value, "speed", "a whole number from " + rangeText(limits));
  return "";
}

// LO=R,NS=R in either order; a road left out has no traffic.
std::string applyTraffic(CrossingOptions& o, const char* value, const OptionLimits& limits) {
  const std::string text = value;
  const std::string form =
      "LO=R,NS=R, R vehicles a minute from " + rangeText(limits) + " (a road may be left out)";
  bool given[2] = {false, false};
  size_t start = 0;
  do {
    size_t comma = text.find(',', start);
    std::string item = text.substr(start, comma == std::string::npos ? comma : comma - start);
    start = comma == std::string::npos ? text.size() + 1 : comma + 1;
    size_t equals = item.find('=');
    if (equals == std::string::npos) return invalidValue("traffic", text, "traffic", form);
    std::string road = item.substr(0, equals);
    int index = road == "LO" || road == "lo" ? 0 : road == "NS" || road == "ns" ? 1 : -1;
    double rate = 0;
    if (index < 0 || given[index] || !parseNumber(item.substr(equals + 1), rate) ||
        !within(limits, rate))
      return invalidValue("traffic", text, "traffic", form);
    given[index] = true;
    o.traffic.vehiclesPerMinute[index] = rate;
  } while (start <= text.size());
  o.traffic.on = true;
  return "";
}

std::string applySeed(CrossingOptions& o, const char* value, const OptionLimits&) {
  if (!parseNumber(std::string(value), o.traffic.seed))
    return invalidValue("seed", value, "seed", "a whole number from 0 to 18446744073709551615");
  o.traffic.seedGiven = true;
  return "";
}

std::string applyRedRunners(CrossingOptions& o, const char* value, const OptionLimits& limits) {
  double share = 0;
  if (!parseNumber(std::string(value), share) || !within(limits, share))
    return invalidValue("share", value, "red-runners", "from " + rangeText(limits));
  o.traffic.redRunnerShare = share;
  o.traffic.redRunnersGiven = true;
  return "";
}

std::string applySimulate(CrossingOptions& o, const char* value, const OptionLimits& limits) {
  if (!parseDuration(value, o.simulateMicroseconds))
    return invalidValue("length", value, "simulate",
                        "such as 45s, 90m, 1h30m or 1.5h, from " + rangeText(limits));
  return "";
}

std::string applyJson(CrossingOptions& o, const char*, const OptionLimits&) {
  o.json = true;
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
  return limitText(limits.kind, limits.lowest) + " to " + limitText(limits.kind, limits.highest);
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
       "the simulated board's data register at ADDR, status at ADDR+1; none: no simulated board",
       addressLimits,
       limitText(OptionLimits::address, defaultBoardBase),
       applyBoard},
      {{"parport", required_argument, nullptr, 'p'},
       "ADDR=DEV",
       OptionGroup::machine,
       "a Linux parallel-port device, e.g. /dev/parport0, at ADDR; may be given more than once; "
       "the default board gives way to a device at its address",
       addressLimits,
       "none",
       applyParport},
      {{"trace", required_argument, nullptr, 't'},
       "FILE",
       OptionGroup::machine,
       "write every data-register write, sensor change and key of a run to FILE: CSV, or a "
       "Value Change Dump when FILE ends in .vcd",
       noLimits,
       "none",
       applyTrace},
      {{"final-screen", no_argument, nullptr, 'f'},
       nullptr,
       OptionGroup::machine,
       "write the final screen as 25 lines of UTF-8 text at the end: off a terminal instead of "
       "the console text, on one once the picture is gone",
       noLimits,
       "off",
       applyFinalScreen},
      {{"speed", required_argument, nullptr, speedOption},
       "N",
       OptionGroup::machine,
       "the PC's clock (ticks, date, time) runs N times as fast as real time; with a real port "
       "the lights just change faster",
       {OptionLimits::number, "N", 1, maxSpeed},
       shortest(CrossingSetup().speed),
       applySpeed},
      {{"traffic", required_argument, nullptr, trafficOption},
       "LO=R,NS=R",
       OptionGroup::traffic,
       "vehicles arrive at random, R a minute on each road (a road left out has none); on red "
       "they queue, and at green leave one every 2 s",
       {OptionLimits::number, "R", 0, maxVehiclesPerMinute},
       "none",
       applyTraffic},
      {{"red-runners", required_argument, nullptr, redRunnersOption},
       "P",
       OptionGroup::traffic,
       "the share of vehicles arriving on red that run it",
       {OptionLimits::number, "P", 0, 1},
       shortest(defaultRedRunnerShare),
       applyRedRunners},
      {{"seed", required_argument, nullptr, seedOption},
       "S",
       OptionGroup::traffic,
       "the traffic of an earlier run again; the seed in use is shown in the panel and the trace",
       noLimits,
       "a new one",
       applySeed},
      {{"simulate", required_argument, nullptr, simulateOption},
       "DURATION",
       OptionGroup::traffic,
       "no terminal, no real time: start the signal, let DURATION pass (45s, 90m, 8h, 1h30m, "
       "1.5h), quit, and print a summary of the traffic and the policy against fixed plans; the "
       "board at LPT1 to LPT4",
       {OptionLimits::duration, "DURATION", 1, longestSimulation},
       "off",
       applySimulate},
      {{"json", no_argument, nullptr, jsonOption},
       nullptr,
       OptionGroup::traffic,
       "the summary of --simulate as one JSON object",
       noLimits,
       "",
       applyJson},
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
        return "--parport " + hexAddress(p.base) + "=" + p.device +
               ": its registers overlap those of " + o.parports[j].device + " at " +
               hexAddress(o.parports[j].base);
    if (o.board && overlaps(p.base, o.boardBase)) {
      if (o.boardGiven)
        return "--parport " + hexAddress(p.base) + "=" + p.device +
               ": its registers overlap the simulated board at " + hexAddress(o.boardBase) +
               " (move the board with --board ADDR, or --board none)";
      o.board = false;
    }
  }
  return "";
}

// Options that need another, or that another rules out. After checkAddresses, which may take
// the default board away.
std::string checkCombinations(const CrossingOptions& o) {
  const TrafficOptions& t = o.traffic;
  const char* noBoard =
      " needs the simulated board, and there is none (--board none, or a --parport at its "
      "address)";
  if (t.on && !o.board) return std::string("--traffic") + noBoard;
  if (!t.on && t.seedGiven) return "--seed: there is no traffic to repeat; give --traffic too";
  if (!t.on && t.redRunnersGiven) return "--red-runners: there is no traffic; give --traffic too";
  if (o.json && o.simulateMicroseconds == 0) return "--json: only the summary of --simulate";
  if (o.simulateMicroseconds == 0) return "";
  if (!o.board) return std::string("--simulate") + noBoard;
  if (startKeysFor(o.boardBase).empty())
    return "--simulate: the program drives one of LPT1 to LPT4 (378, 278, 3BC, 2BC), so a board "
           "at " +
           hexAddress(o.boardBase) + " would never see a light change";
  if (!o.parports.empty()) return "--simulate: runs on virtual time, without a real port";
  if (o.speed != 1) return "--simulate: runs as fast as it can; --speed does not apply";
  if (o.finalScreen) return "--simulate: shows no screen; --final-screen does not apply";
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
  static const std::vector<option> table = [] {
    std::vector<option> longOptions;
    for (const CrossingOptionRow& row : rows()) longOptions.push_back(row.longOption);
    longOptions.push_back(helpOption);
    longOptions.push_back(versionOption);
    return longOptions;
  }();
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
  return parsed;
}

const std::vector<CrossingOptionRow>& crossingOptionRows() { return rows(); }

std::string limitsSentence(const OptionLimits& limits) {
  if (limits.kind == OptionLimits::none) return "";
  return std::string(limits.of) + " from " + rangeText(limits);
}

std::string crossingUsage() {
  std::vector<OptionHelp> groups[2];
  std::vector<OptionHelp> all = informationOptionsHelp();
  for (const CrossingOptionRow& row : rows()) {
    std::string limits = limitsSentence(row.limits);
    std::string help = limits.empty() ? row.help : std::string(row.help) + "; " + limits;
    OptionHelp entry{row.longOption, row.valueName, help, row.defaultValue};
    groups[static_cast<int>(row.group)].push_back(entry);
    all.push_back(entry);
  }
  const size_t column = descriptionColumn(all);
  return "Usage: crossing [OPTION]...\n" +
         helpParagraph(
             "The adaptive traffic light on a virtual PC, shown in this terminal with "
             "a panel of the parallel-port board beside or below the 80x25 screen. "
             "Off a terminal, keys come from standard input and the console text goes "
             "to standard output.") +
         "\n" +
         helpParagraph(
             "Machine options (ADDR is a port address in hexadecimal: 378, 0x278, "
             "3BCh):") +
         optionsHelp(groups[static_cast<int>(OptionGroup::machine)], column) + "\n" +
         helpParagraph("Traffic on the simulated board's sensors (times are the PC's):") +
         optionsHelp(groups[static_cast<int>(OptionGroup::traffic)], column) + "\n" +
         optionsHelp(informationOptionsHelp(), column) + "\n" +
         helpParagraph(
             "Exit status: the program's own (0 after menu choice 3), 130 after "
             "Ctrl-C, 1 when the input ends off a terminal or the terminal goes away, "
             "2 for options that cannot be used, 3 when the output cannot be "
             "written.") +
         helpParagraph("The keys, the trace's format and examples: man crossing.");
}
