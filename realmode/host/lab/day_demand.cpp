/*
 * Turns a day's changing traffic rates into single vehicles. parseDemand reads a CSV text into
 * periods that begin at 0 and strictly ascend, and the rest leans on that order: a period ends
 * where the next one starts, and the last has no end. meanRates and periodAt only read such a
 * list, while DemandArrivals keeps its own and walks it forward, one vehicle a call. arrivalsFor
 * picks it when the options hold periods, and steady arrivals otherwise.
 */
#include "realmode/host/lab/day_demand.h"

#include <math.h>
#include <stdlib.h>

#include <algorithm>

#include "realmode/host/text/host_facts.h"
#include "realmode/host/text/message_text.h"
#include "realmode/host/text/text_pieces.h"
#include "realmode/host/text/translate.h"

namespace {
constexpr double microsecondsPerMinute = 60e6;
constexpr int64_t hour = secondsPerHour * microsecondsPerSecond;

// "H:MM" or seconds, into microseconds; false when it is neither.
bool parseFrom(const std::string& text, int64_t& at) {
  char* end = nullptr;
  size_t colon = text.find(':');
  if (colon != std::string::npos) {
    long hours = strtol(text.c_str(), &end, 10);
    // The hours must run right up to the colon; ":30" needs the second test, since strtol then
    // reads nothing and end still equals the colon's place.
    if (end != text.c_str() + colon || colon == 0) return false;
    const char* minutesText = text.c_str() + colon + 1;
    long minutes = strtol(minutesText, &end, 10);
    if (end == minutesText || *end != '\0' || minutes < 0 || minutes > 59 || hours < 0)
      return false;
    // "6:30" gives 23,400 s, so 23,400,000,000 microseconds.
    at = (hours * secondsPerHour + minutes * secondsPerMinute) * microsecondsPerSecond;
    return true;
  }
  double seconds = strtod(text.c_str(), &end);
  // Empty text needs its own test, because strtod stops at its terminator as if all had been read;
  // the negated comparison refuses NaN along with negative numbers.
  if (text.empty() || *end != '\0' || !(seconds >= 0)) return false;
  at = llround(seconds * microsecondsPerSecond);
  return true;
}
}  // namespace

std::vector<DemandPeriod> commuterDay() {
  return {{0 * hour, {2, 2}},   {6 * hour, {8, 5}},  {7 * hour, {16, 7}}, {9 * hour, {9, 9}},
          {16 * hour, {7, 16}}, {18 * hour, {8, 8}}, {21 * hour, {4, 4}}};
}

bool parseDemand(const std::string& text, std::vector<DemandPeriod>& periods, std::string& error) {
  periods.clear();
  int number = 0;
  for (std::string line : piecesOf(text, '\n')) {
    ++number;
    line = trimmed(line);
    // Skipped lines have already been counted, so the number in a message is the line's place in
    // the text.
    if (line.empty() || line[0] == '#') continue;
    std::vector<std::string> fields;
    for (const std::string& cell : piecesOf(line, ',')) fields.push_back(trimmed(cell));
    if (number == 1 && !fields.empty() && fields[0] == "from") continue;  // the header
    DemandPeriod p{};
    char* end = nullptr;
    bool good = fields.size() == 3 && parseFrom(fields[0], p.fromMicroseconds);
    for (TrafficRoad road : allRoads) {
      if (!good) break;
      p.vehiclesPerMinute[road] = strtod(fields[1 + road].c_str(), &end);
      good = !fields[1 + road].empty() && *end == '\0' && p.vehiclesPerMinute[road] >= 0 &&
             p.vehiclesPerMinute[road] <= maxVehiclesPerMinute;
    }
    if (!good) {
      error = formatted(_("line %d: not FROM,LO,NS (FROM as H:MM or seconds, rates from 0 to "
                          "%g vehicles a minute): %s"),
                        number, maxVehiclesPerMinute, line.c_str());
      return false;
    }
    // A repeated start is refused too, so every period but the last has a length above 0.
    if (periods.empty() ? p.fromMicroseconds != 0
                        : p.fromMicroseconds <= periods.back().fromMicroseconds) {
      error = formatted(_("line %d: the periods must start at 0:00 and follow in order"), number);
      return false;
    }
    if (periods.size() == static_cast<size_t>(maxDemandPeriods)) {
      error = formatted(_("line %d: more than %d periods"), number, maxDemandPeriods);
      return false;
    }
    periods.push_back(p);
  }
  if (periods.empty()) error = _("no period of demand in it");
  return !periods.empty();
}

void meanRates(const std::vector<DemandPeriod>& periods, int64_t duration,
               PerRoad<double>& vehiclesPerMinute) {
  for (TrafficRoad road : allRoads) {
    double vehicles = 0;
    for (size_t i = 0; i < periods.size(); ++i) {
      // Both ends are cut to the duration, so a period starting after it weighs nothing. Over the
      // first 8 hours of the commuter day, road LO gets (6 x 2 + 1 x 8 + 1 x 16) / 8 = 4.5 a
      // minute.
      int64_t from = std::min(periods[i].fromMicroseconds, duration);
      int64_t to =
          i + 1 < periods.size() ? std::min(periods[i + 1].fromMicroseconds, duration) : duration;
      vehicles += periods[i].vehiclesPerMinute[road] * static_cast<double>(to - from);
    }
    vehiclesPerMinute[road] = duration > 0 ? vehicles / static_cast<double>(duration) : 0;
  }
}

// An instant on a boundary belongs to the period that starts there. The list must not be empty,
// and the reference lives only as long as the list.
const DemandPeriod& periodAt(const std::vector<DemandPeriod>& periods, int64_t at) {
  size_t i = 0;
  while (i + 1 < periods.size() && periods[i + 1].fromMicroseconds <= at) ++i;
  return periods[i];
}

DemandArrivals::DemandArrivals(std::vector<DemandPeriod> periods, double redRunnerShare,
                               uint64_t seed, TrafficRoad road)
    : periods_(std::move(periods)),
      road_(road),
      redRunnerShare_(redRunnerShare),
      random_(arrivalStream(seed, road)) {}

// A unit of the process's own time is one expected vehicle: an exponential gap of it is walked
// through the periods, each at its rate, to the instant where it ends.
Vehicle DemandArrivals::next() {
  // With 1.5 expected vehicles left 30 s before a rate of 2 a minute becomes 8, those 30 s use up
  // 1.0 and the other 0.5 takes 3.75 s of the next period.
  double left = -log(1.0 - unitFraction(random_));
  for (;;) {
    const DemandPeriod& p = periods_[period_];
    const double perMicrosecond = p.vehiclesPerMinute[road_] / microsecondsPerMinute;
    const bool last = period_ + 1 == periods_.size();
    const double end =
        last ? INFINITY : static_cast<double>(periods_[period_ + 1].fromMicroseconds);
    // The rate is tested first to avoid dividing by 0; a period without traffic is crossed with
    // left unchanged.
    if (perMicrosecond > 0 && clockMicroseconds_ + left / perMicrosecond < end) {
      clockMicroseconds_ += left / perMicrosecond;
      break;
    }
    // The last period has no end, so only a rate of 0 leads here, and later calls end here too.
    if (last) return Vehicle{never, false};
    left -= perMicrosecond * (end - clockMicroseconds_);
    clockMicroseconds_ = end;
    ++period_;
  }
  // Drawn after the gap, whatever the share is; swapping the draws would change the vehicles a
  // seed gives.
  bool runsRed = unitFraction(random_) < redRunnerShare_;
  // Only the returned instant is rounded, so rounding errors don't add up in the clock.
  return Vehicle{llround(clockMicroseconds_), runsRed};
}

std::unique_ptr<ArrivalSource> arrivalsFor(const TrafficOptions& traffic, uint64_t seed,
                                           TrafficRoad road) {
  if (traffic.demand.empty())
    return std::make_unique<PoissonArrivals>(traffic.vehiclesPerMinute[road],
                                             traffic.redRunnerShare, seed, road);
  return std::make_unique<DemandArrivals>(traffic.demand, traffic.redRunnerShare, seed, road);
}
