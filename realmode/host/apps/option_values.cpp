/*
 * Turns option text into checked values and writes limits back as text for the help and the
 * errors. parseDuration and parsePortBase fill their output only after the whole text has passed,
 * so a refused value leaves it as it was. rangeText writes both ends through limitText, and
 * limitsSentence puts the value's name before that range. eachRoad splits a comma list and hands
 * each item to the caller's function, stopping at the first error.
 */
#include "realmode/host/apps/option_values.h"

#include <math.h>

#include <iterator>
#include <limits>

#include "realmode/host/text/host_facts.h"
#include "realmode/host/text/message_text.h"
#include "realmode/host/text/translate.h"

// With a 53-bit significand, 18446744073709551615 would round up to 2^64, which the cast back to
// uint64_t in limitText could not hold.
static_assert(std::numeric_limits<long double>::digits >= 64, "a seed's limits are exact");

namespace {
constexpr size_t maxHexDigits = 4;

struct DurationUnit {
  char letter;
  int64_t seconds;
};
const DurationUnit durationUnits[] = {{'s', 1}, {'m', secondsPerMinute}, {'h', secondsPerHour}};

// A length of time in its largest whole unit: 90 s as "90s", 604800 s as "168h".
std::string durationText(int64_t seconds) {
  for (size_t i = std::size(durationUnits); i-- > 1;)
    if (seconds % durationUnits[i].seconds == 0)
      return std::to_string(seconds / durationUnits[i].seconds) + durationUnits[i].letter;
  return std::to_string(seconds) + durationUnits[0].letter;
}
}  // namespace

// Both ends are included; a NaN fails both comparisons and so is refused.
bool withinLimits(const OptionLimits& limits, long double value) {
  return value >= limits.lowest && value <= limits.highest;
}

bool parseDuration(const std::string& text, const OptionLimits& limits, int64_t& microseconds) {
  // Amounts with their units, largest unit first, each unit once: 8h, 1h30m, 1.5h, 90m, 45s.
  double total = 0;
  size_t at = 0, unitsLeft = std::size(durationUnits);
  while (at < text.size()) {
    size_t end = text.find_first_not_of("0123456789.", at);
    if (end == std::string::npos || end == at) return false;
    double amount = 0;
    if (!parseNumber(text.substr(at, end - at), amount)) return false;
    // Searching only below the last unit used enforces the order and the single use: in 1h30m, h
    // leaves m and s to choose from, while 30m1h fails at its h.
    size_t unit = unitsLeft;
    while (unit > 0 && durationUnits[unit - 1].letter != text[end]) --unit;
    if (unit == 0) return false;
    total += amount * static_cast<double>(durationUnits[unit - 1].seconds);
    unitsLeft = unit - 1;
    at = end + 1;
  }
  if (text.empty() || !withinLimits(limits, total)) return false;
  microseconds = llround(total * microsecondsPerSecond);
  return true;
}

bool parsePortBase(const std::string& text, uint16_t& base) {
  std::string digits = text;
  // One notation is stripped, not both: 0x378 and 378h each leave 378, but 0x378h keeps its h, and
  // the conversion then stops short of the end.
  if (digits.size() > 2 && (digits.compare(0, 2, "0x") == 0 || digits.compare(0, 2, "0X") == 0))
    digits = digits.substr(2);
  else if (digits.size() > 1 && (digits.back() == 'h' || digits.back() == 'H'))
    digits.pop_back();
  uint32_t value = 0;
  auto [stop, problem] = std::from_chars(digits.data(), digits.data() + digits.size(), value, 16);
  if (digits.empty() || digits.size() > maxHexDigits || problem != std::errc() ||
      stop != digits.data() + digits.size() || value > lastPortBase)
    return false;
  base = static_cast<uint16_t>(value);
  return true;
}

std::string limitText(OptionLimits::Kind kind, long double value) {
  if (kind == OptionLimits::address) return formatted("%X", static_cast<unsigned>(value));
  if (kind == OptionLimits::duration) return durationText(static_cast<int64_t>(value));
  // Whole values skip the narrowing to double below, which would round a large 64-bit limit.
  if (value == floorl(value) && value >= 0 && value <= std::numeric_limits<uint64_t>::max())
    return std::to_string(static_cast<uint64_t>(value));
  return shortestNumber(static_cast<double>(value));
}

std::string rangeText(const OptionLimits& limits) {
  // TRANSLATORS: the lowest and the highest value of an option.
  return formatted(_("%s to %s"), limitText(limits.kind, limits.lowest).c_str(),
                   limitText(limits.kind, limits.highest).c_str());
}

std::string limitsSentence(const OptionLimits& limits) {
  if (limits.kind == OptionLimits::none || limits.of == nullptr) return "";
  // TRANSLATORS: the name of an option's value, such as N, and its range ("1 to 100").
  return formatted(_("%s from %s"), limits.of, rangeText(limits).c_str());
}

std::string eachRoad(const std::string& text, const std::string& invalid, PerRoad<bool>& given,
                     const RoadValueTaker& take) {
  size_t start = 0;
  do {
    size_t comma = text.find(',', start);
    std::string item = text.substr(start, comma == std::string::npos ? comma : comma - start);
    // One past the end stops the loop after the last item; a trailing comma leaves start at
    // text.size(), so the empty item after it is still examined.
    start = comma == std::string::npos ? text.size() + 1 : comma + 1;
    size_t equals = item.find('=');
    std::string road = equals == std::string::npos ? "" : item.substr(0, equals);
    std::optional<TrafficRoad> index = roadNamed(road);
    if (!index || given[*index]) return invalid;
    std::string error = take(*index, road, item.substr(equals + 1));
    if (!error.empty()) return error;
    // Set only once take has accepted the item; an entry already true when the call begins counts
    // as a repeat.
    given[*index] = true;
  } while (start <= text.size());
  return "";
}
