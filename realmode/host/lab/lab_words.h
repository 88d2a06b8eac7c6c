// The words of the lab's summaries and sweep tables, in one place; marked for the message
// catalogue, and translated with _() where they are written.
#pragma once

#include "realmode/host/text/translate.h"

namespace labWords {
constexpr const char* runWithoutTrafficHeading =
    N_("A simulated run of %lld s of the PC (%lld:%02lld:%02lld)\n");
constexpr const char* runHeading =
    N_("A simulated run of %lld s of the PC (%lld:%02lld:%02lld), seed %s\n");
constexpr const char* runsHeading =
    N_("%d simulated runs of %lld s of the PC (%lld:%02lld:%02lld), seed %s and seeds derived from "
       "it\n");
constexpr const char* trafficLine =
    N_("Traffic: road LO %g and road NS %g vehicles a minute, red runners %g\n\n");
constexpr const char* warmUpLine =
    N_("Counted after a warm-up of %lld s run first with every policy, from queues at their "
       "level\n");
constexpr const char* noTraffic =
    N_("No traffic: no vehicle came to the crossing (--traffic LO=R,NS=R sends some), so there "
       "are no waits to compare\n\n");
// Written as it is, not as a format.
constexpr const char* intervalsNote =
    // xgettext:no-c-format
    N_("Each figure: the mean of the runs ±half its 95% interval\n\n");
constexpr const char* roadLO = N_("road LO");
constexpr const char* roadNS = N_("road NS");
constexpr const char* vehiclesArrived = N_("vehicles arrived");
constexpr const char* countedByTheProgram = N_("counted by the program");
constexpr const char* redRunners = N_("red runners");
constexpr const char* infractionsRaised = N_("infractions raised");
constexpr const char* waitingAtTheEnd = N_("still waiting at the end");
constexpr const char* meanWait = N_("mean wait (s)");
constexpr const char* longestWait = N_("longest wait (s)");
constexpr const char* longestQueue = N_("longest queue");
constexpr const char* greenTime = N_("green time (s)");
constexpr const char* greenShare = N_("green share (%)");
constexpr const char* capacity = N_("capacity (vehicles/min)");
constexpr const char* saturation = N_("degree of saturation");
constexpr const char* overflow = N_("left waiting (vehicles/h)");
// A mean wait over capacity, in a table's cell.
constexpr const char* overShort = N_("over");
// Written as it is, not as a format.
constexpr const char* overNote =
    N_("over: over capacity (degree of saturation 1 or more): the queue grows without end and a "
       "mean wait measures the run's length; the vehicles an hour left waiting say it instead\n");
constexpr const char* websterColumn = N_("Webster");
constexpr const char* actuatedColumn = N_("actuated");
constexpr const char* timeOfDayColumn = N_("by period");
constexpr const char* demandHeading =
    N_("Demand through the day, %s (the rates above are its means over the run):\n");
// A period's start (hours and minutes), its rates and Webster's plan for it.
constexpr const char* demandRow =
    N_("  from %2lld:%02lld  LO %4.1f  NS %4.1f a minute  Webster %d s / %d s\n");
// The fixed plans whose capacity a period's rates reach, by name.
constexpr const char* demandOver = N_("             over the capacity of %s\n");
constexpr const char* baselinesLine =
    N_("Webster's plan for these rates: cycle %.0f s, greens %d s / %d s; the actuated "
       "controller: minimum green %g s, maximum %g s, passage time %g s; start-up lost time %g s "
       "a green\n\n");
constexpr const char* levelHeading = N_("policy level (green LO/NS)");
constexpr const char* phases = N_("phases");
constexpr const char* seconds = N_("seconds");
constexpr const char* plansHeading =
    N_("\nFixed plans, timed as the program times its greens, and the field's baselines, with "
       "the same vehicles:\n");
constexpr const char* planColumn = N_("plan (green LO/NS)");
constexpr const char* baselineColumn = N_("the field's baselines");
constexpr const char* meanWaitOfAVehicle = N_("mean wait of a vehicle (s)");
constexpr const char* oneRunComparison =
    N_("\nMean wait of a vehicle: %s under the adaptive policy,\n%s under a fixed 30 s / 30 s "
       "plan\n");
constexpr const char* oneRunBest = N_("The best fixed plan for this traffic, %d s / %d s: %s\n");
constexpr const char* oneRunBaselines = N_("Webster's plan: %s; the actuated controller: %s\n");
// A mean wait in seconds, as the sentences above give one.
constexpr const char* secondsText = N_("%s s");
constexpr const char* overCapacityText = N_("over capacity");
// The name of the comparison, and what is over capacity in it.
constexpr const char* overLine = N_("Adaptive − %s: over capacity (%s)\n");
// Inside the brackets of "over capacity": a policy, and its roads' overflow.
constexpr const char* overCapacityOf = N_("%s: %s");
constexpr const char* adaptiveWord = N_("adaptive");
// A road and the vehicles an hour left waiting on it.
constexpr const char* overflowOfRoad = N_("%s %s an hour");
constexpr const char* oneRunNote = N_("One run: --runs N gives intervals and a verdict\n");
constexpr const char* runsComparison =
    N_("\nMean wait of a vehicle: %s under the adaptive policy,\n%s under a fixed 30 s / 30 s "
       "plan,\n%s under the best fixed plan (%d s / %d s)\n");
// The comparison's name and verdict; under it, the difference and its share.
constexpr const char* pairedLine = N_("Adaptive − %s, run by run: %s\n  %s s (%s)\n");
constexpr const char* against3030 = N_("fixed 30 s / 30 s");
constexpr const char* againstBest = N_("fixed best, %d s / %d s");
constexpr const char* againstWebster = N_("Webster, %d s / %d s");
constexpr const char* againstActuated = N_("actuated");
constexpr const char* actuatedLower = N_("actuated lower");
constexpr const char* againstTimeOfDay = N_("Webster's plans by period");
constexpr const char* oneRunTimeOfDay = N_("Webster's plans by period of the day: %s\n");
constexpr const char* adaptiveLower = N_("adaptive lower");
constexpr const char* fixedLower = N_("fixed lower");
constexpr const char* noClearDifference = N_("no clear difference");
constexpr PluralText sweepHeading =
    NP_("Mean wait under the adaptive policy against three baselines, %lld s a cell, %d run a "
        "cell, seed %s (≈: no clear difference)\n",
        "Mean wait under the adaptive policy against three baselines, %lld s a cell, %d runs a "
        "cell, seed %s (≈: no clear difference)\n");
// The half-width asked, then the pilot's runs and the fewest and most runs measured after it.
constexpr const char* precisionLine =
    N_("Runs chosen so that the 95%% interval of the difference from the best fixed plan is ±%s: "
       "a pilot of %d runs, then %d to %d measured after it\n");
constexpr const char* precisionShare = N_("%g%% of that plan's mean wait");
constexpr const char* precisionSeconds = N_("%g s");
constexpr const char* precisionMet = N_("Reached with %d runs measured after the pilot's\n");
constexpr const char* precisionShort =
    N_("Not reached with %d runs, the most --runs allows, or over capacity: the pilot's runs\n");
constexpr const char* sweepPreciseHeading =
    N_("Mean wait under the adaptive policy against three baselines, %lld s a cell, seed %s "
       "(≈: no clear difference; ?: a cell short of the precision, against the best fixed "
       "plan)\n");
constexpr const char* sweepCorner = N_("LO \\ NS");
// A cell where every policy is over capacity.
constexpr const char* sweepOver = N_("over");
// Written as it is, not as a format.
constexpr const char* sweepCapacityLegend =
    N_("over: over capacity under every policy, fixed, Webster's or actuated; !: the adaptive "
       "policy or the baseline over capacity, so that the figure grows with the run; *: one of "
       "them near capacity (degree of saturation 0.95 or more)\n");
// Written as it is, not as a format.
constexpr const char* sweepTimesLegend =
    // xgettext:no-c-format
    N_("×12: the adaptive policy's mean wait 12 times the baseline's (+1000% or more)\n");
// The headings of the sweep's tables, one a baseline.
constexpr const char* sweepAgainstBest =
    N_("\nAgainst the best of the five levels' fixed plans, cell by cell:\n");
constexpr const char* sweepAgainstWebster = N_("\nAgainst Webster's plan for each cell's rates:\n");
constexpr const char* sweepAgainstActuated = N_("\nAgainst the actuated controller:\n");
constexpr const char* sweepNoVehicles = N_("–");
// Written after a carriage return, on the same line each time.
constexpr const char* progressLine = N_("%s: %zu of %zu runs, %.0f s");
constexpr const char* progressOfRuns = N_("runs");
constexpr const char* progressOfSweep = N_("sweep");
constexpr const char* sweepShare =
    N_("Cells of share %d of %d only: merge the shares' JSON for the whole grid\n");
}  // namespace labWords
