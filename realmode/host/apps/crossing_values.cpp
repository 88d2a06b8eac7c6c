/*
 * Turns the text given to an option into fields of CrossingOptions. A reader answers "" when the
 * value is good, and otherwise an error text, either the row's general refusal or invalidValue
 * with a reason of its own. Several readers write fields before their last check, so the options
 * count only when the answer is "". The two readers that take rates by road hand the value to
 * eachRoad with a lambda that reads one road's part, and use `given` where a left-out road
 * matters.
 */
#include "realmode/host/apps/crossing_values.h"

#include <errno.h>
#include <math.h>
#include <string.h>

#include "realmode/host/lab/day_demand.h"
#include "realmode/host/lab/sweep.h"
#include "realmode/host/text/host_facts.h"
#include "realmode/host/text/message_text.h"
#include "realmode/host/text/translate.h"
#include "realmode/host/text/whole_file.h"

namespace {
// One road's rates of a sweep: A..B/STEP, or A alone.
bool parseRateRange(const std::string& text, RateRange& range) {
  // With "100..300/50", dots is 3 and slash is 8, so the three parts are "100", the three
  // characters from 5 on, "300", and "50".
  size_t dots = text.find("..");
  if (dots == std::string::npos) {
    if (!parseNumber(text, range.from)) return false;
    // A rate alone becomes a range of one point; the step of 1 is there to pass readSweep's check
    // that steps are above 0.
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
}  // namespace

std::string readBoard(CrossingOptions& o, const std::string& value, const CrossingOptionRow& row) {
  // "none" skips the address check and leaves boardBase as it was.
  o.board = value != "none";
  return !o.board || parsePortBase(value, o.boardBase) ? "" : optionRefusal(row, value);
}

std::string readParport(CrossingOptions& o, const std::string& value,
                        const CrossingOptionRow& row) {
  size_t equals = value.find('=');
  ParportOption parport;
  // "378" and "378=" are both refused here, so the device is never empty. The split is at the
  // first '=', so a device path may hold another.
  if (equals == std::string::npos || equals + 1 == value.size())
    return invalidValue(N_("port and device"), value, row.name,
                        _("ADDR=DEVICE, e.g. 378=/dev/parport0"));
  if (!parsePortBase(value.substr(0, equals), parport.base))
    return optionRefusal(row, value.substr(0, equals));
  parport.device = value.substr(equals + 1);
  o.parports.push_back(parport);
  return "";
}

std::string readModel(CrossingOptions& o, const std::string& value, const CrossingOptionRow& row) {
  std::optional<TrafficModel> model = trafficModelNamed(value);
  if (!model) return optionRefusal(row, value);
  o.traffic.model = *model;
  return "";
}

std::string readDemand(CrossingOptions& o, const std::string& value, const CrossingOptionRow& row) {
  TrafficOptions& t = o.traffic;
  t.demandName = value;
  t.on = true;
  if (value == commuterDayName) {
    t.demand = commuterDay();
    return "";
  }
  std::string text;
  if (!readWholeFile(value, text))
    return invalidValue(row.valueKind, value, row.name,
                        formatted(_("cannot read it: %s"), strerror(errno)));
  std::string error;
  if (!parseDemand(text, t.demand, error))
    return invalidValue(row.valueKind, value, row.name, error);
  return "";
}

std::string readTraffic(CrossingOptions& o, const std::string& value,
                        const CrossingOptionRow& row) {
  // eachRoad needs `given`, but it isn't looked at afterwards: unlike in readSweep, a missing road
  // is no error.
  PerRoad<bool> given = {false, false};
  const std::string invalid = optionRefusal(row, value);
  std::string error =
      eachRoad(value, invalid, given, [&](TrafficRoad road, const auto&, const auto& rate) {
        return readValue(rate, row.limits, o.traffic.vehiclesPerMinute[road]) ? "" : invalid;
      });
  o.traffic.on = error.empty();
  return error;
}

std::string readSweep(CrossingOptions& o, const std::string& value, const CrossingOptionRow& row) {
  const std::string invalid = optionRefusal(row, value);
  auto refused = [&](const std::string& why) {
    return invalidValue(row.valueKind, value, row.name, why);
  };
  PerRoad<bool> given = {false, false};
  std::string error =
      eachRoad(value, invalid, given, [&](TrafficRoad index, const auto& road, const auto& rates) {
        RateRange& range = o.rates[index];
        // The row's limits hold for both ends of the range, not for its step.
        if (!parseRateRange(rates, range) || !withinLimits(row.limits, range.from) ||
            !withinLimits(row.limits, range.to))
          return invalid;
        // Written as a negation so that a NaN would be refused too, which `step <= 0` would let
        // pass.
        if (!(range.step > 0))
          return refused(formatted(_("road %s's STEP must be above 0"), road.c_str()));
        // Equal ends pass, as a single rate gives them.
        if (range.to < range.from)
          return refused(formatted(_("road %s's rates run from %s down to %s: an empty grid"),
                                   road.c_str(), shortestNumber(range.from).c_str(),
                                   shortestNumber(range.to).c_str()));
        return std::string();
      });
  if (!error.empty()) return error;
  if (!given[trafficLO] || !given[trafficNS])
    return refused(formatted(_("both roads: %s"), refusalReason(row).c_str()));
  // Checked only once both ranges are known to be complete and in order; the sweep is switched on
  // after that.
  if (std::string tooLarge = gridTooLarge(o.rates); !tooLarge.empty()) return refused(tooLarge);
  o.sweep = true;
  return "";
}

std::string readCells(CrossingOptions& o, const std::string& value, const CrossingOptionRow& row) {
  size_t slash = value.find('/');
  // The share is compared with the count only after both have been read. "4/4" is good; "0/4" and
  // "5/4" are refused.
  bool good = slash != std::string::npos && parseNumber(value.substr(0, slash), o.shareIndex) &&
              readValue(value.substr(slash + 1), row.limits, o.shareCount) && o.shareIndex >= 1 &&
              o.shareIndex <= o.shareCount;
  return good ? "" : optionRefusal(row, value);
}

std::string readWarmUp(CrossingOptions& o, const std::string& value, const CrossingOptionRow& row) {
  // Only the exact text "0" gets past the row's limits.
  if (value == "0") {
    o.warmUpMicroseconds = 0;
    return "";
  }
  return readValue(value, row.limits, o.warmUpMicroseconds) ? "" : optionRefusal(row, value);
}

std::string readLostTime(CrossingOptions& o, const std::string& value,
                         const CrossingOptionRow& row) {
  double seconds = 0;
  if (!readValue(value, row.limits, seconds)) return optionRefusal(row, value);
  // 1.5 seconds become 1500000. Rounding keeps a product that falls a hair below a whole
  // microsecond from losing one.
  o.traffic.lostMicroseconds = llround(seconds * microsecondsPerSecond);
  return "";
}

std::string readPrecision(CrossingOptions& o, const std::string& value,
                          const CrossingOptionRow& row) {
  PrecisionTarget& target = o.precision;
  // back() must not be called on an empty string; the '\0' then fails the unit test before size()
  // - 1 is worked out.
  const char unit = value.empty() ? '\0' : value.back();
  double amount = 0;
  if ((unit != '%' && unit != 's') || !parseNumber(value.substr(0, value.size() - 1), amount))
    return optionRefusal(row, value);
  target.asked = true;
  target.relative = unit == '%';
  // "5%" is kept as 0.05 and "2s" as 2. The bounds below apply to the number as typed: 0.1 to 50
  // percent, or 0.1 to 600 seconds.
  target.value = target.relative ? amount / 100 : amount;
  const double lowest = 0.1, highest = target.relative ? 50 : 600;
  return amount >= lowest && amount <= highest ? "" : optionRefusal(row, value);
}
