// The words of the lab's summaries and sweep tables, in one place.
#pragma once

namespace labWords {
constexpr const char* runWithoutTrafficHeading =
    "A simulated run of %lld s of the PC (%lld:%02lld:%02lld)\n";
constexpr const char* runHeading =
    "A simulated run of %lld s of the PC (%lld:%02lld:%02lld), seed %s\n";
constexpr const char* runsHeading =
    "%d simulated runs of %lld s of the PC (%lld:%02lld:%02lld), seed %s and seeds derived from "
    "it\n";
constexpr const char* trafficLine =
    "Traffic: road LO %g and road NS %g vehicles a minute, red runners %g\n\n";
constexpr const char* noTraffic =
    "No traffic: no vehicle came to the crossing (--traffic LO=R,NS=R sends some), so there\n"
    "are no waits to compare\n\n";
constexpr const char* intervalsNote =
    "Each figure: the mean of the runs ±half its 95%% interval\n\n";
constexpr const char* roadLO = "road LO";
constexpr const char* roadNS = "road NS";
constexpr const char* vehiclesArrived = "vehicles arrived";
constexpr const char* countedByTheProgram = "counted by the program";
constexpr const char* redRunners = "red runners";
constexpr const char* infractionsRaised = "infractions raised";
constexpr const char* waitingAtTheEnd = "still waiting at the end";
constexpr const char* meanWait = "mean wait (s)";
constexpr const char* longestWait = "longest wait (s)";
constexpr const char* longestQueue = "longest queue";
constexpr const char* greenTime = "green time (s)";
constexpr const char* greenShare = "green share (%)";
constexpr const char* levelHeading = "policy level (green LO/NS)";
constexpr const char* phases = "phases";
constexpr const char* seconds = "seconds";
constexpr const char* plansHeading =
    "\nFixed plans, timed as the program times its greens, with the same vehicles:\n";
constexpr const char* planColumn = "plan (green LO/NS)";
constexpr const char* meanWaitOfAVehicle = "mean wait of a vehicle (s)";
constexpr const char* oneRunComparison =
    "\nMean wait of a vehicle: %s s under the adaptive policy, %s s under a fixed 30 s / 30 s "
    "plan\n";
constexpr const char* oneRunBest = "The best fixed plan for this traffic, %d s / %d s: %s s\n";
constexpr const char* oneRunNote = "One run: --runs N gives intervals and a verdict\n";
constexpr const char* runsComparison =
    "\nMean wait of a vehicle: %s s under the adaptive policy, %s s under a fixed 30 s / 30 s "
    "plan, %s s under the best fixed plan (%d s / %d s)\n";
constexpr const char* pairedLine = "Adaptive − fixed %s, run by run: %s s (%s): %s\n";
constexpr const char* against3030 = "30 s / 30 s";
constexpr const char* againstBest = "best, %d s / %d s";
constexpr const char* adaptiveLower = "adaptive lower";
constexpr const char* fixedLower = "fixed lower";
constexpr const char* noClearDifference = "no clear difference";
constexpr const char* sweepHeading =
    "Mean wait under the adaptive policy against the best fixed plan, %lld s a cell, %d run%s a "
    "cell, seed %s (≈: no clear difference)\n";
constexpr const char* sweepCorner = "LO \\ NS";
constexpr const char* sweepNoVehicles = "–";
constexpr const char* progressLine = "\r%s: %zu of %zu runs, %.0f s";
constexpr const char* progressOfRuns = "runs";
constexpr const char* progressOfSweep = "sweep";
constexpr const char* sweepShare =
    "Cells of share %d of %d only: merge the shares' JSON for the whole grid\n";
}  // namespace labWords
