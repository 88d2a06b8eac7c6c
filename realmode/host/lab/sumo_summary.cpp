/*
 * Turns the runs into one comparison, as a translated table or as JSON. Both walk the same two
 * axes: a column number that selects a program, and the figures table, whose entries each know how
 * to draw one number from a run. meanOver joins the two by averaging a figure over the runs. The
 * runs must not be empty, because their count is a divisor and the first run supplies the
 * programs' names.
 */
#include "realmode/host/lab/sumo_summary.h"

#include <math.h>
#include <stdio.h>

#include "realmode/host/lab/fixed_plans.h"
#include "realmode/host/lab/sumo_anchors.h"
#include "realmode/host/text/host_facts.h"
#include "realmode/host/text/message_text.h"
#include "realmode/host/text/translate.h"

namespace {
using Json = nlohmann::ordered_json;

// A table line is 10 columns of name and seven cells of 9 (six figures and the stamps), 73 in all.
constexpr size_t labelColumns = 10;
constexpr int width = 9;
// These numbers index programs; in the printed table each one is a row. The actuated program has
// no constant of its own: it is whatever lies past websterColumn.
constexpr int columns = programLevels + 3;  // the program, the static programs, Webster's, actuated
constexpr int websterColumn = programLevels + 1;

struct Figure {
  const char* label;
  const char* key;
  int decimals;
  double (*value)(const TrafficSummary&, int column);
};

// Column 0 is the program's own run, and column n up to programLevels is the plan at index n - 1.
// figuresOf, columnName and columnKey must keep this numbering, or a name would stand beside
// another program's numbers.
const RoadTally& tallyOf(const TrafficSummary& run, int column, TrafficRoad road) {
  if (column == 0) return run.roads[road].traffic;
  if (column <= programLevels) return run.fixedPlans[column - 1][road];
  if (column == websterColumn) return run.webster[road];
  return run.actuated[road];
}

const SumoFigures& figuresOf(const TrafficSummary& run, int column) {
  if (column == 0) return run.sumoFigures;
  if (column <= programLevels) return run.sumoPlanFigures[column - 1];
  if (column == websterColumn) return run.websterFigures;
  return run.actuatedFigures;
}

// The order here is the order of the cells in the table and of the keys in the JSON. N_ only marks
// a label for translation; the lookup happens when the heading is printed.
const Figure figures[] = {
    {N_("wait"), "mean_wait_s", 1,
     [](const TrafficSummary& r, int c) {
       return meanWaitSeconds(tallyOf(r, c, trafficLO), tallyOf(r, c, trafficNS));
     }},
    {N_("delay"), "mean_delay_s", 1,
     [](const TrafficSummary& r, int c) {
       const int64_t passed = tallyOf(r, c, trafficLO).passed + tallyOf(r, c, trafficNS).passed;
       const SumoFigures& f = figuresOf(r, c);
       // The delay is pooled over both roads, so each vehicle weighs the same: 100 vehicles at 10
       // s and 300 at 20 s give 7000 / 400 = 17.5 s, not 15 s. With no vehicle passed it is 0
       // instead of a division by zero.
       return passed == 0 ? 0
                          : secondsOf(f.roads[trafficLO].totalDelayMicroseconds +
                                      f.roads[trafficNS].totalDelayMicroseconds) /
                                double(passed);
     }},
    {N_("passed"), "passed", 0,
     [](const TrafficSummary& r, int c) {
       return double(tallyOf(r, c, trafficLO).passed + tallyOf(r, c, trafficNS).passed);
     }},
    {N_("on red"), "entered_on_red", 0,
     [](const TrafficSummary& r, int c) {
       const SumoFigures& f = figuresOf(r, c);
       return double(f.roads[trafficLO].enteredOnRed + f.roads[trafficNS].enteredOnRed);
     }},
    {N_("braked"), "emergency_brakings", 0,
     [](const TrafficSummary& r, int c) { return double(figuresOf(r, c).emergencyBrakings); }},
    {N_("to enter"), "waiting_to_enter_at_end", 0,
     [](const TrafficSummary& r, int c) {
       const SumoFigures& f = figuresOf(r, c);
       return double(f.roads[trafficLO].waitingToEnterAtEnd +
                     f.roads[trafficNS].waitingToEnterAtEnd);
     }},
};

// Each run weighs the same, however many vehicles it had.
double meanOver(const std::vector<TrafficSummary>& runs, const Figure& figure, int column) {
  double total = 0;
  for (const TrafficSummary& run : runs) total += figure.value(run, column);
  return total / double(runs.size());
}

std::string columnName(const TrafficSummary& run, int column) {
  if (column == 0) return C_("sumo column", "adaptive");
  if (column <= programLevels) return planName(run.levelPlans[column - 1]);
  if (column == websterColumn) return C_("sumo column", "Webster");
  return C_("sumo column", "actuated");
}

// Unlike columnName these keys are not translated, so the JSON reads the same in every language; a
// plan of 20 s and 40 s gives fixed_20_40.
std::string columnKey(const TrafficSummary& run, int column) {
  if (column == 0) return "adaptive";
  if (column == websterColumn) return "webster";
  if (column > programLevels) return "actuated";
  const SignalPlan& p = run.levelPlans[column - 1];
  return formatted("fixed_%d_%d", p.greenSeconds[trafficLO], p.greenSeconds[trafficNS]);
}

// Width is counted in screen columns, not bytes, so that translated headings line up. The first
// test also keeps width - used from wrapping below zero, as used is unsigned.
std::string right(const std::string& text) {
  const size_t used = textColumns(text);
  return used >= width ? fittedToColumns(text, width) : std::string(width - used, ' ') + text;
}

// Keeps three decimals: 12.34567 becomes 12346 / 1000 = 12.346.
double milliRounded(double value) { return static_cast<double>(llround(value * 1000)) / 1000; }
}  // namespace

std::string sumoSummaryText(const std::vector<TrafficSummary>& runs) {
  // The sentences are wrapped with the rest of the summary.
  std::string out = formatted(_("\nOn SUMO (a step of %g s): the program against SUMO's static "
                                "programs of the same splits (the plans above, Webster's too) "
                                "and its actuated program, with the same vehicles%s:\n"),
                              sumoStepSeconds, runs.size() > 1 ? _(", means of the runs") : "");
  out += std::string(labelColumns, ' ');
  for (const Figure& figure : figures) out += right(_(figure.label));
  out += right(_("stamps")) + "\n";
  for (int column = 0; column < columns; ++column) {
    out += fittedToColumns(columnName(runs.front(), column), labelColumns);
    for (const Figure& figure : figures)
      out += right(formatted("%.*f", figure.decimals, meanOver(runs, figure, column)));
    // Infractions are counted by the program alone, so only its row has this last cell.
    if (column == 0) {
      double stamps = 0;
      for (const TrafficSummary& run : runs)
        stamps += double(run.roads[trafficLO].infractions + run.roads[trafficNS].infractions);
      // Three runs with 4, 5 and 5 stamps have a mean of 4.667, shown here as 5, while the JSON
      // keeps 4.667.
      out += right(formatted("%.0f", stamps / double(runs.size())));
    }
    out += "\n";
  }
  out +=
      _("wait: a vehicle's mean time standing still or waiting to enter (s); delay: its mean "
        "time lost up to the stop line (s); on red: vehicles that entered on red; braked: "
        "emergency brakings; to enter: vehicles still waiting to enter at the end; stamps: "
        "the program's infractions\n");
  return out;
}

Json sumoSummaryJson(const std::vector<TrafficSummary>& runs) {
  Json programs = Json::object();
  for (int column = 0; column < columns; ++column) {
    Json p = Json::object();
    for (const Figure& figure : figures)
      p[figure.key] = milliRounded(meanOver(runs, figure, column));
    programs[columnKey(runs.front(), column)] = p;
  }
  double stamps = 0;
  for (const TrafficSummary& run : runs)
    stamps += double(run.roads[trafficLO].infractions + run.roads[trafficNS].infractions);
  // The key must match columnKey's name for column 0; another name would add a new entry instead
  // of extending the program's.
  programs["adaptive"]["stamps"] = milliRounded(stamps / double(runs.size()));
  return {{"step_s", sumoStepSeconds}, {"programs", programs}};
}
