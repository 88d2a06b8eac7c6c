#include "crossing/crossing_state.h"

#include "realmode/parallel_ports.h"

namespace {
const uint16_t firstDataPort = parallel_ports::lpt1;

struct RatioLevel {
  uint16_t minimumRatio;
  uint8_t level;
};

// Checked from the top; the last row takes every ratio.
const RatioLevel policyTable[] = {{12, 1}, {9, 2}, {4, 3}, {3, 4}, {0, 5}};

struct GreenLengths {
  uint8_t roadLO;  // seconds
  uint8_t roadNS;  // seconds
};

// By level 1 to 5; any other level takes the last row's lengths.
const GreenLengths lengthTable[policyLevels] = {{40, 20}, {35, 25}, {30, 30}, {25, 35}, {20, 40}};
}  // namespace

CrossingState crossingState;

void resetCrossingState() {
  crossingState =
      CrossingState{firstDataPort, firstDataPort + board::statusRegister, 0, 0, 0, 0, 0, 0, 0};
}

uint8_t levelForRatio(uint16_t ratio) {
  const RatioLevel* row = policyTable;
  while (ratio < row->minimumRatio) ++row;
  return row->level;
}

uint8_t greenSeconds(uint8_t level, uint8_t road) {
  const GreenLengths& lengths =
      level >= 1 && level <= policyLevels ? lengthTable[level - 1] : lengthTable[policyLevels - 1];
  return road == roadLO ? lengths.roadLO : lengths.roadNS;
}
