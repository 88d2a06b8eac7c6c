/*
 * Holds crossing's option table and derives the parser, the getopt_long table and the help from
 * it. Each row ties a spelling to its limits, its texts and the reader or field that takes the
 * value. Parsing goes in a fixed order: scanRows fills the options and records which were given,
 * settleDefaults follows, and then, for a run only, placeDevices and checkOptionRules look at the
 * options as a whole, the first error ending the checks. The usage text sorts the same rows into
 * groups under one common description column.
 */
#include "realmode/host/apps/crossing_options.h"

#include <limits>

#include "realmode/host/apps/crossing_values.h"
#include "realmode/host/lab/sweep.h"
#include "realmode/host/rig/setup_rules.h"
#include "realmode/host/text/host_facts.h"
#include "realmode/host/text/message_text.h"
#include "realmode/host/text/translate.h"

namespace {
// 604800 s. It bounds --series-step as well as --simulate, through durationLimits.
constexpr int64_t longestSimulation = 7 * 24 * secondsPerHour;  // seconds
constexpr int maxRuns = 1000;
constexpr int maxThreads = 1024;
// The enumerators index the array of groups in crossingUsage and the last one is its size, so a
// new group goes before groups. It also needs its own heading and group() call there, or its
// options would be parsed but missing from the help.
enum Group { machine, traffic, batch, groups };  // the help's groups of options

constexpr OptionLimits addressLimits{OptionLimits::address, "ADDR", 0, lastPortBase};
constexpr OptionLimits durationLimits{OptionLimits::duration, "DURATION", 1, longestSimulation};
// For flags and for values without a numeric range, such as file names.
constexpr OptionLimits noLimits{};
// The width of long double matters for --seed, whose highest value is 18446744073709551615: x86's
// 64-bit significand holds it exactly, where a double would round it to 2^64.
constexpr OptionLimits numbers(const char* of, long double lowest, long double highest) {
  return {OptionLimits::number, of, lowest, highest};
}
using C = CrossingOptions;

// Each option: its name and letter, its value's name, its group in the help, what it does, the
// limits of its value, its default, how its errors name the value and why they refuse it, and
// where the value goes.
const std::vector<CrossingOptionRow>& rows() {
  // Built once, on the first call, and constant afterwards, so references to the table and its
  // rows stay good while the program runs. N_ only marks a text for translation and stores it as
  // written; code that prints one has to look it up, as invalidValue does with the kind of value.
  static const std::vector<CrossingOptionRow> table = [] {
    // Rows of one group appear in the help in the order they have here. A letter of 0 means a long
    // option only, and a null value name means a flag. An empty default shows no note, while "off"
    // or "none" is printed as one. Where the destination names two members, the second lies inside
    // the first: --seed goes to traffic.seed. Defaults taken from constants, such as --speed's,
    // follow a change of the constant; those written as text, such as "15m", have to be edited by
    // hand.
    std::vector<CrossingOptionRow> table = {
        {"board", 'b', "ADDR|none", machine,
         N_("the simulated board's data register at ADDR, status at ADDR+1; none: no simulated "
            "board"),
         addressLimits, limitText(OptionLimits::address, defaultBoardBase), N_("port address"),
         N_("hexadecimal from %s, or none"), readBoard},
        {"parport", 'p', "ADDR=DEV", machine,
         N_("a Linux parallel-port device, e.g. /dev/parport0, at ADDR; may be given more than "
            "once; the default board gives way to a device at its address"),
         addressLimits, N_("none"), N_("port address"), N_("hexadecimal from %s"), readParport},
        {"trace", 't', "FILE", machine,
         N_("write every data-register write, sensor change and key of a run to FILE: CSV, or a "
            "Value Change Dump when FILE ends in .vcd"),
         noLimits, N_("none"), N_("file name"), nullptr, &optionField<C, &C::traceFile>},
        {"final-screen", 'f', nullptr, machine,
         N_("write the final screen as 25 lines of UTF-8 text at the end: off a terminal instead "
            "of the console text, on one once the picture is gone"),
         noLimits, N_("off"), "", nullptr, &optionField<C, &C::finalScreen>},
        {"speed", 0, "N", machine,
         N_("the PC's clock (ticks, date, time) runs N times as fast as real time; with a real "
            "port the lights just change faster"),
         numbers("N", 1, maxSpeed), std::to_string(PcSetup().speed), N_("speed"), nullptr,
         &optionField<C, &C::speed>},
        {"traffic", 0, "LO=R,NS=R", traffic,
         N_("vehicles arrive at random, R a minute on each road (a road left out has none); on "
            "red they queue, and at green leave one every 2 s"),
         numbers("R", 0, maxVehiclesPerMinute), N_("none"), N_("traffic"),
         N_("LO=R,NS=R, R vehicles a minute from %s (a road may be left out)"), readTraffic},
        {"red-runners", 0, "P", traffic, N_("the share of vehicles arriving on red that run it"),
         numbers("P", 0, 1), shortestNumber(defaultRedRunnerShare), N_("share"), N_("from %s"),
         &optionField<C, &C::traffic, &TrafficOptions::redRunnerShare>},
        {"model", 0, "MODEL", traffic,
         N_("who moves the vehicles: queue, the lab's own queue model, or sumo, a crossing of "
            "Eclipse SUMO (its crossing-tools-sumo package)"),
         noLimits, trafficModelName(TrafficModel::queue), N_("traffic model"), N_("queue or sumo"),
         readModel},
        {"lost-time", 0, "S", traffic,
         N_("the start-up lost time of each green: a queue starts to move S seconds after its "
            "road opens, under the program and every baseline alike (the capacity manuals' "
            "usual 2 s)"),
         numbers("S", 0, maxLostSeconds), shortestNumber(secondsOf(defaultLostMicroseconds)),
         N_("lost time"), N_("seconds from %s"), readLostTime},
        {"demand", 0, "FILE|commuter", traffic,
         N_("rates that change through the day, in place of steady ones: a CSV of periods, "
            "FROM,LO,NS (FROM a time H:MM after the start, or seconds), or the built-in commuter "
            "day; Webster's plans by period join the baselines"),
         noLimits, N_("none"), N_("demand"), nullptr, readDemand},
        {"sumo-crossing", 0, "FILE", traffic,
         N_("a crossing of your own for --model sumo: a file naming its SUMO network, the light, "
            "and each road's loop and route"),
         noLimits, N_("the default crossing"), N_("file name"), nullptr,
         &optionField<C, &C::traffic, &TrafficOptions::sumoCrossing>},
        {"sumo-gui", 0, nullptr, traffic,
         N_("SUMO's own window (sumo-gui) beside a run on the terminal with --model sumo: its "
            "vehicles stop and go at the program's lights"),
         noLimits, "", "", nullptr, &optionField<C, &C::traffic, &TrafficOptions::sumoGui>},
        {"seed", 0, "S", traffic,
         N_("the traffic of an earlier run again; the seed in use is shown in the panel and the "
            "trace"),
         numbers(nullptr, 0, std::numeric_limits<uint64_t>::max()), N_("a new one"), N_("seed"),
         nullptr, &optionField<C, &C::traffic, &TrafficOptions::seed>},
        {"simulate", 0, "DURATION", traffic,
         N_("no terminal, no real time: start the signal, let DURATION pass (45s, 90m, 8h, "
            "1h30m, 1.5h), quit, and print a summary of the traffic and the policy against fixed "
            "plans; the board at LPT1 to LPT4"),
         durationLimits, N_("off"), N_("length"), N_("such as 45s, 90m, 1h30m or 1.5h, from %s"),
         &optionField<C, &C::simulateMicroseconds>},
        {"warm-up",
         0,
         "DURATION",
         traffic,
         N_("run DURATION first with the program and every baseline alike and count none of "
            "it, so that the figures start from queues at their level rather than empty; 0 for "
            "none"),
         {OptionLimits::duration, "DURATION", 1, 24 * secondsPerHour},
         "15m",
         N_("warm-up"),
         N_("such as 15m, from %s, or 0"),
         readWarmUp},
        {"json", 0, nullptr, traffic, N_("the summary of --simulate as one JSON object"), noLimits,
         "", "", nullptr, &optionField<C, &C::json>},
        {"runs", 0, "N", batch,
         // xgettext:no-c-format
         N_("N runs of --simulate, the first with the seed and the others with seeds derived from "
            "it: each figure's mean and 95% interval, and adaptive against fixed run by run; with "
            "--precision, the most runs a cell measures"),
         numbers("N", 1, maxRuns), N_("1, 5 with --sweep, 200 with --precision"),
         N_("number of runs"), nullptr, &optionField<C, &C::runs>},
        {"sweep", 0, "GRID", batch,
         N_("--simulate at every pair of rates of GRID, LO=A..B/STEP,NS=C..D/STEP: tables of the "
            "adaptive mean wait against the best fixed plan's, Webster's plan's and the actuated "
            "controller's, rows road LO's rate, columns road NS's"),
         numbers("A, B, C, D", 0, maxVehiclesPerMinute), N_("off"), N_("grid"),
         N_("LO=A..B/STEP,NS=C..D/STEP (or a road's one rate, LO=A), rates from %s vehicles a "
            "minute"),
         readSweep},
        {"cells", 0, "K/N", batch,
         N_("only share K of N of the grid's cells, for a batch system's job array; --merge joins "
            "the shares' JSON"),
         numbers("N", 1, maxSweepCells), "1/1", N_("share"),
         N_("K/N, share K of N, K from 1 to N and N from %s"), readCells},
        {"csv", 0, nullptr, batch, N_("the sweep's cells as CSV"), noLimits, "", "", nullptr,
         &optionField<C, &C::csv>},
        {"precision", 0, "P%|Ns", batch,
         // xgettext:no-c-format
         N_("runs chosen for the half-width of the 95% interval of the adaptive policy's "
            "difference from the best fixed plan: P% of that plan's mean wait, or N s; a pilot of "
            "10 runs sets how many, and the figures come from the runs after it, --runs at most"),
         noLimits, N_("off"), N_("precision"),
         // xgettext:no-c-format
         N_("P% from 0.1% to 50%, or N s from 0.1 s to 600 s, such as 5% or 2s"), readPrecision},
        {"threads", 0, "N", batch,
         N_("runs at once for --runs and --sweep; the figures are the same for any N"),
         numbers("N", 1, maxThreads), N_("one a core"), N_("number of threads"), nullptr,
         &optionField<C, &C::threads>},
        {"merge", 0, nullptr, batch,
         N_("read the JSON of every share of a sweep (--cells K/N --json) on standard input and "
            "write the whole sweep's table, or its --json or --csv"),
         noLimits, "", "", nullptr, &optionField<C, &C::merge>},
        {"series", 0, "FILE", batch,
         N_("a CSV of the run over time: a row a step with each road's queue, arrivals, departures "
            "and green, and the policy level"),
         noLimits, N_("none"), N_("file name"), nullptr, &optionField<C, &C::seriesFile>},
        {"series-step", 0, "DURATION", batch, N_("the time of a row of --series"), durationLimits,
         "1m", N_("step"), N_("such as 1m or 30s, from %s"),
         &optionField<C, &C::seriesStepMicroseconds>},
    };
    // A letter of 0 cannot serve as the val: refusal reads 0 as an unknown name, and byVal stops
    // at its first match, so each long-only option needs a number of its own above 255.
    return numberedRows(table);
  }();
  return table;
}
}  // namespace

const std::vector<option>& crossingOptionTable() {
  // Asking rows() here builds the rows first if need be, so it does not matter which function is
  // called first.
  static const std::vector<option> table = optionTableOf(rows());
  return table;
}

ParsedOptions parseCrossingOptions(const std::vector<std::string>& arguments) {
  ParsedOptions parsed;
  // An alias into the result: the steps below write straight to what the caller gets, even when an
  // error comes with it, so the options count only while error is empty.
  CrossingOptions& o = parsed.options;
  // The names of the options that were typed, without dashes. The values alone cannot tell a
  // default from the same value typed out, as with --board and its usual address.
  GivenOptions given;
  ScanResult scan = scanRows(arguments, rows(), crossingOptionTable(), o, given);
  o.request = scan.request;
  parsed.error = scan.error;
  // Needs the complete set of given options, so it follows the scan; it precedes the checks so
  // that they judge settled values. The first two arguments are the same object.
  settleDefaults(o, o, given);
  // With -h or -V the combination of options is not judged: --help after options that do not go
  // together still shows the help.
  if (parsed.error.empty() && scan.request == Request::run) {
    parsed.error = placeDevices(o, given.count("board") > 0);
    // Runs only when the devices were placed without error, so that the earlier message is not
    // overwritten.
    if (parsed.error.empty()) parsed.error = checkOptionRules(o, o, given);
  }
  return parsed;
}

const std::vector<CrossingOptionRow>& crossingOptionRows() { return rows(); }

std::string crossingUsage() {
  std::vector<OptionHelp> groups[Group::groups];
  // Serves only to find the common column; -h and -V are in it because they are printed with that
  // column too.
  std::vector<OptionHelp> all = informationOptionsHelp();
  for (const CrossingOptionRow& row : rows()) {
    groups[row.group].push_back(optionHelpOf(row));
    all.push_back(groups[row.group].back());
  }
  // Measured over every entry, so the groups line up with each other. The widest spellings, such
  // as --series-step=DURATION after six blanks, take 28 columns; with the gap of 2 the column is
  // 30, just within the limit, and no option needs a line of its own.
  const size_t column = descriptionColumn(all);
  auto group = [&](Group g) { return optionsHelp(groups[g], column); };
  // The exit statuses come from shared constants, so the text follows a change of their values.
  // The arguments of formatted must keep the order of the %d fields, as a swap would still compile
  // and describe the wrong status.
  return formatted(_("Usage: %s [OPTION]..."), "crossing") + "\n" +
         helpParagraph(_("The adaptive traffic light on a virtual PC, shown in this terminal with "
                         "a panel of the parallel-port board beside or below the 80x25 screen. "
                         "Off a terminal, keys come from standard input and the console text goes "
                         "to standard output.")) +
         "\n" +
         helpParagraph(_("Machine options (ADDR is a port address in hexadecimal: 378, 0x278, "
                         "3BCh):")) +
         group(machine) + "\n" +
         helpParagraph(_("Traffic on the simulated board's sensors (times are the PC's):")) +
         group(traffic) + "\n" + helpParagraph(_("Simulated runs in numbers (with --simulate):")) +
         group(batch) + "\n" + optionsHelp(informationOptionsHelp(), column) + "\n" +
         // TRANSLATORS: the exit statuses, in the order of the sentence's ways out.
         helpParagraph(formatted(_("Exit status: the program's own (0 after menu choice 3), %d "
                                   "when the input ends off a terminal, %d for options that "
                                   "cannot be used, %d when the output cannot be written, %d "
                                   "when the terminal goes away, %d after Ctrl-C."),
                                 inputEndedExitStatus, badUsageExitStatus, outputFailedExitStatus,
                                 terminalGoneExitStatus, interruptedExitStatus)) +
         helpParagraph(_("The keys, the trace's format and examples: man crossing."));
}
