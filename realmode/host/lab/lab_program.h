// The program that the lab's simulated runs run, as values that its own side gives with each
// run's request, so that the lab knows no program: the program run on a machine, its levels'
// splits (the lab's fixed plans), the level a run starts at and the level its screen shows.
// The number of its levels and the length of its countdown's second size the lab's tables and
// time its fixed plans; its own side checks both against the program.
#pragma once

#include <stdint.h>

#include <array>

#include "realmode/host/devices/text_screen.h"
#include "realmode/host/machine/machine.h"
#include "realmode/host/text/roads.h"

constexpr int programLevels = 5;              // policy levels 1 to 5
constexpr int64_t countdownSecondTicks = 18;  // BIOS ticks of one second of a green's countdown

// A split of the cycle: each road's green as the program's countdown seconds.
struct SignalPlan {
  PerRoad<int> greenSeconds;
};
using LevelPlans = std::array<SignalPlan, programLevels>;  // level 1's first

struct LabProgram {
  int (*run)(Machine& machine);  // installs the machine, runs the program to its exit status
  LevelPlans levelPlans;         // each policy level's greens
  int startLevel;                // of every run's first phase, road LO open
  // The policy level that the screen shows in a run's header, 0 when it shows none.
  int (*shownLevel)(const TextScreen& screen);
};
