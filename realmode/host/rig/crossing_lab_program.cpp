/*
 * Reads crossing's own level and greens for the lab and the panel. The assertions stop the build
 * if the two sides number roads, levels or ticks differently, since the code below casts and
 * indexes across them.
 */
#include "realmode/host/rig/crossing_lab_program.h"

#include "crossing/crossing_state.h"
#include "realmode/host/machine/run_program.h"

static_assert(roadLO == trafficLO && roadNS == trafficNS,
              "the program numbers its roads as the host");
static_assert(policyLevels == programLevels, "the lab's tables have a row for each level");
static_assert(ticksPerSecond == countdownSecondTicks, "the lab times its plans as the program");

int levelOnScreen(const TextScreen& screen) {
  const uint8_t shown = screen.cell(levelPos.row, levelPos.column);
  // With three levels, '3' gives 3, while '4' or a blank gives 0.
  return shown >= '1' && shown < '1' + policyLevels ? shown - '0' : 0;
}

LabProgram crossingLabProgram() {
  LabProgram program{runProgram, {}, startLevel, levelOnScreen};
  // Levels count from 1 and rows from 0.
  for (int level = 1; level <= policyLevels; ++level)
    for (TrafficRoad road : allRoads)
      program.levelPlans[level - 1].greenSeconds[road] =
          greenSeconds(static_cast<uint8_t>(level), static_cast<uint8_t>(road));
  return program;
}
