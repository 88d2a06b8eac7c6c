/*
 * Settles a set-up in three passes that build on each other. settleDefaults() fills in values that
 * depend on other options, placeDevices() finds clashing addresses and may drop the default board,
 * and checkOptionRules() judges the result. The last pass needs the first two: it reads the
 * settled number of runs and whether a board is left. The given names are kept beside the values
 * because a value alone cannot tell a default from an option typed with the same value.
 */
#include "realmode/host/rig/setup_rules.h"

#include "realmode/host/lab/day_demand.h"
#include "realmode/host/lab/simulated_run.h"
#include "realmode/host/lab/sweep.h"
#include "realmode/host/text/board_words.h"
#include "realmode/host/text/host_facts.h"
#include "realmode/host/text/message_text.h"
#include "realmode/host/text/translate.h"

namespace {
constexpr int sweepRuns = 5;          // a cell's runs unless --runs says otherwise
constexpr int mostPreciseRuns = 200;  // a cell's most runs for --precision unless --runs says

// Each device takes two registers, so neighbours clash too: 0x378 overlaps 0x379 but not 0x37A.
// The sums are made as int, so 0xFFFF + 1 does not wrap round to 0.
bool overlaps(uint16_t a, uint16_t b) { return a == b || a + 1 == b || b + 1 == a; }
}  // namespace

void settleDefaults(PcSetup& pc, LabRequest& lab, const GivenOptions& given) {
  if (lab.sweep && !given.count("runs")) lab.runs = sweepRuns;
  // Comes after the sweep's default so that it wins: a sweep with a precision gets 200 runs at
  // most, not 5. A --runs on the command line beats both.
  if (lab.precision.asked && !given.count("runs")) lab.runs = mostPreciseRuns;
  // Overwrites a --warm-up given as well; checkOptionRules() still refuses that one, since it goes
  // by the name.
  if (pc.traffic.model == TrafficModel::sumo) lab.warmUpMicroseconds = 0;
  // A run in real time has no set length, so its mean is taken over a whole day.
  if (!pc.traffic.demand.empty())
    meanRates(pc.traffic.demand,
              lab.simulateMicroseconds > 0 ? lab.simulateMicroseconds : microsecondsPerDay,
              pc.traffic.vehiclesPerMinute);
}

std::string placeDevices(PcSetup& pc, bool boardGiven) {
  for (size_t i = 0; i < pc.parports.size(); ++i) {
    const ParportOption& p = pc.parports[i];
    // Comparing with the earlier ports only meets each pair once, and the message names the later
    // option first.
    for (size_t j = 0; j < i; ++j)
      if (overlaps(p.base, pc.parports[j].base))
        return formatted(_("--parport %s=%s: its registers overlap those of %s at %s"),
                         hexAddress(p.base).c_str(), p.device.c_str(),
                         pc.parports[j].device.c_str(), hexAddress(pc.parports[j].base).c_str());
    if (pc.board && overlaps(p.base, pc.boardBase)) {
      if (boardGiven)
        return formatted(_("--parport %s=%s: its registers overlap the simulated board at %s "
                           "(move the board with --board ADDR, or --board none)"),
                         hexAddress(p.base).c_str(), p.device.c_str(),
                         hexAddress(pc.boardBase).c_str());
      // From here on the set-up has no board: later ports are no longer compared with it, and
      // --traffic or --simulate will be refused for want of one.
      pc.board = false;
    }
  }
  return "";
}

std::string checkOptionRules(const PcSetup& pc, const LabRequest& lab, const GivenOptions& given) {
  auto named = [&](const char* name) { return given.count(name) > 0; };
  // --runs 1 does not count as many, so it can still go with --trace or --series.
  const bool simulate = lab.simulateMicroseconds > 0,
             manyRuns = lab.runs > 1 || lab.sweep || lab.precision.asked;
  const bool series = !lab.seriesFile.empty(), trace = !pc.traceFile.empty();
  // Stands before the --merge rules, so that --merge with both outputs gets this message rather
  // than passing as allowed.
  if (named("json") && named("csv")) return _("--json and --csv: one output at a time");
  // The shares' JSON holds their settings: any other option is refused alike.
  if (named("merge")) {
    for (const std::string& name : given)
      if (name != "merge" && name != "json" && name != "csv")
        return _(
            "--merge reads the shares' JSON on standard input, and takes only --json or "
            "--csv");
    return "";
  }
  // TRANSLATORS: %s is an option, --traffic or --simulate.
  const char* noBoard =
      _("%s needs the simulated board, and there is none (--board none, or a "
        "--parport at its address)");
  // A sweep brings its own traffic, so --seed and --red-runners are valid with it even without
  // --traffic.
  const bool traffic = pc.traffic.on || lab.sweep;
  const std::string tooLong = lab.sweep ? sweepTooLong(lab.rates, lab.runs) : "";
  // Each entry pairs a condition that is true when the rule is broken with its message. The order
  // matters, as the first broken rule is the one reported: --cells alone lacks both --sweep and
  // --seed, and the user hears of --sweep first. The whole table is built before any rule is
  // tested, so each message must be formattable even when its rule holds.
  const std::pair<bool, std::string> rules[] = {
      {lab.sweep && !simulate, _("--sweep: each cell is a simulated run; give --simulate too")},
      {named("runs") && !simulate, _("--runs: repeats --simulate; give --simulate too")},
      {lab.precision.asked && !simulate,
       _("--precision: chooses the runs of --simulate; give --simulate too")},
      {series && !simulate, _("--series: follows --simulate; give it too")},
      {named("series-step") && !series, _("--series-step: only with --series FILE")},
      {named("cells") && !lab.sweep, _("--cells: a share of the grid of --sweep; give it too")},
      // Without a seed each share draws one of its own, and --merge refuses them at the end.
      {named("cells") && !pc.traffic.seed,
       _("--cells: the shares of a sweep merge only if they draw the same traffic; give --seed S "
         "too, the same in every share")},
      {named("csv") && !lab.sweep, _("--csv: only the table of --sweep or --merge")},
      {lab.threads && !manyRuns, _("--threads: only for --runs or --sweep")},
      {!tooLong.empty(), tooLong},
      {named("demand") && (named("traffic") || lab.sweep),
       _("--demand gives the rates through the day; not with --traffic or --sweep")},
      {lab.sweep && pc.traffic.on, _("--sweep sets both roads' rates; --traffic does not apply")},
      {named("warm-up") && pc.traffic.model == TrafficModel::sumo,
       _("--warm-up: the queue model's runs only; SUMO's count from the start")},
      {named("warm-up") && !simulate, _("--warm-up: only for --simulate")},
      {named("demand") && pc.traffic.model == TrafficModel::sumo,
       _("--demand: the queue model's traffic only, not SUMO's")},
      {manyRuns && trace, _("--trace follows one run; not with --runs or --sweep")},
      {manyRuns && series, _("--series follows one run; not with --runs or --sweep")},
      {pc.traffic.on && !pc.board, formatted(noBoard, "--traffic")},
      {!traffic && pc.traffic.seed, _("--seed: there is no traffic to repeat; give --traffic too")},
      {pc.traffic.model == TrafficModel::sumo && named("red-runners"),
       _("--red-runners: SUMO's own drivers decide whether to enter on red; not with --model "
         "sumo")},
      {pc.traffic.model != TrafficModel::sumo && pc.traffic.sumoGui,
       _("--sumo-gui: SUMO's window; give --model sumo too")},
      {simulate && pc.traffic.sumoGui,
       _("--sumo-gui: beside a run in real time; not with --simulate")},
      {pc.traffic.model != TrafficModel::sumo && named("sumo-crossing"),
       _("--sumo-crossing: a crossing of SUMO; give --model sumo too")},
      {pc.traffic.model == TrafficModel::sumo && named("lost-time"),
       _("--lost-time: SUMO's drivers start as SUMO moves them; not with --model sumo")},
      {!traffic && named("red-runners"),
       _("--red-runners: there is no traffic; give --traffic too")},
      {named("json") && !simulate, _("--json: only the summary of --simulate")},
      {simulate && !pc.board, formatted(noBoard, "--simulate")},
      {simulate && startKeysFor(pc.boardBase).empty(),
       formatted(_("--simulate: the program drives one of LPT1 to LPT4 (378, 278, 3BC, 2BC), so "
                   "a board at %s would never see a light change"),
                 hexAddress(pc.boardBase).c_str())},
      {simulate && !pc.parports.empty(),
       _("--simulate: runs on virtual time, without a real port")},
      {simulate && pc.speed != 1, _("--simulate: runs as fast as it can; --speed does not apply")},
      {simulate && named("final-screen"),
       _("--simulate: shows no screen; --final-screen does not apply")},
  };
  for (const auto& [broken, message] : rules)
    if (broken) return message;
  return "";
}
