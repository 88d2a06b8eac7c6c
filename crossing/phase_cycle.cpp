#include "crossing/phase_cycle.h"

#include <stdint.h>

#include "crossing/crossing_state.h"
#include "crossing/drawing.h"
#include "crossing/screen_fields.h"
#include "crossing/sensing.h"
#include "realmode/realmode.h"

namespace {
const char headerText[] = "Politica de escalonamento nivel $";
const uint8_t ratioFactor = 6;

struct LightLetters {
  uint8_t roadLO;
  uint8_t roadNS;
};

// By greenRoad.
const LightLetters lettersTable[] = {
    {lightOpenLetter, lightClosedLetter},  // roadLO open
    {lightClosedLetter, lightOpenLetter},  // roadNS open
};

void showLevel() {
  setCursor(levelPos);
  writeDecimal(crossingState.policyLevel);
}

// The first phase of a run opens road LO at the start level. Every later phase takes its
// level from the counts of the two roads' last completed greens, before switchPhase clears
// the opening road's counter.
void startPhase(bool firstOfRun) {
  CrossingState& s = crossingState;
  if (firstOfRun) {
    switchPhase();
    showLevel();
    return;
  }
  updatePolicy();
  switchPhase();
  // Comes after switchPhase because greenSeconds needs the road just opened.
  s.phaseSeconds = greenSeconds(s.policyLevel, s.greenRoad);
}

void showLights() {
  const LightLetters& letters = lettersTable[crossingState.greenRoad];
  setCursor(lightLOPos);
  writeChar(letters.roadLO);
  setCursor(lightNSPos);
  writeChar(letters.roadNS);
}

// Looks at the oldest pending key without taking it.
bool quitRequested() { return quitTaken || peekKey() == keyQuit; }

// Keys left pending would be read as menu choices, and quitTaken left set would end the next run
// at its first check.
void quitRun() {
  flushKeys();
  quitTaken = false;
  setCursor(quitCursorPos);
}
}  // namespace

void runSimulation() {
  CrossingState& s = crossingState;
  portOut(s.dataPort, lightLOOpen);
  s.policyLevel = startLevel;
  // switchPhase turns to the other road, so starting from roadNS gives roadLO the first green.
  s.greenRoad = roadNS;
  s.phaseSeconds = greenSeconds(startLevel, roadLO);
  writeText(headerText);
  drawCrossing();

  for (bool firstOfRun = true;; firstOfRun = false) {
    startPhase(firstOfRun);
    do {
      showLights();
      showField(countdownPos, s.phaseSeconds);
      if (quitRequested()) return quitRun();
      pauseOneSecond();
    } while (--s.phaseSeconds != 0);
  }
}

void switchPhase() {
  CrossingState& s = crossingState;
  uint8_t pattern = s.portShadow;
  if (s.greenRoad == roadNS) {
    s.countLO = 0;
    showField(countLOPos, 0);
    s.greenRoad = roadLO;
    pattern = static_cast<uint8_t>((pattern | lightLOOpen) & ~lightNSOpen);
  } else {
    s.countNS = 0;
    showField(countNSPos, 0);
    s.greenRoad = roadNS;
    pattern = static_cast<uint8_t>((pattern | lightNSOpen) & ~lightLOOpen);
  }
  s.portShadow = pattern;
  portOut(s.dataPort, pattern);
}

void updatePolicy() {
  CrossingState& s = crossingState;
  if (s.countNS != 0) {
    // Multiplying first keeps the sixths in the integer division: 5 and 4 vehicles give 30 / 4 =
    // 7, not 6.
    uint16_t ratio = static_cast<uint16_t>(s.countLO * ratioFactor / s.countNS);
    s.policyLevel = levelForRatio(ratio);
  }
  showLevel();
}

// The cast keeps the difference right when the tick count wraps: from 65530 to 12 it is 18.
void pauseOneSecond() {
  uint16_t start = readTicks();
  do {
    pollSensors();
  } while (static_cast<uint16_t>(readTicks() - start) < ticksPerSecond);
}
