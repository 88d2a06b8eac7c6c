// The controller's one state record, the fixed screen cells of the run, the port protocol,
// the command keys and the scheduling policy.
#pragma once

#include <stdint.h>

#include "realmode/board_protocol.h"
#include "realmode/realmode.h"
#include "realmode/run_keys.h"

struct CrossingState {
  uint16_t dataPort;     // parallel port data register: the lights
  uint16_t statusPort;   // parallel port status register: the sensors; always dataPort + 1
  uint8_t portShadow;    // light pattern last written by switchPhase, never with the infraction
  uint8_t sensorLatch;   // sensor value of the last read of the lines
  uint8_t greenRoad;     // roadNS or roadLO
  uint8_t policyLevel;   // 1 to 5
  uint8_t phaseSeconds;  // seconds left in the current phase
  uint8_t countLO;       // vehicles on road LO since it last opened
  uint8_t countNS;       // vehicles on road NS since it last opened
};

extern CrossingState crossingState;

// Back to the values at program start; the run, the menus and the stamp rely on them.
void resetCrossingState();

const uint8_t roadLO = 0;
const uint8_t roadNS = 1;

// Live cells of the run, absolute on the 80x25 screen; the picture's frame puts the crossing
// under them.
const ScreenPos levelPos = {1, 32};
const ScreenPos countdownPos = {14, 32};
const ScreenPos lightLOPos = {14, 36};
const ScreenPos lightNSPos = {12, 32};
const ScreenPos countLOPos = {14, 50};
const ScreenPos countNSPos = {20, 32};
const ScreenPos stampPos = {14, 6};  // west of the crossing, clear of countdown and letters
const ScreenPos quitCursorPos = {24, 0};

// Data register: the lights and the infraction signal. Exactly one road bit is ever set.
const uint8_t lightNSOpen = board::lampNSOpen;
const uint8_t lightLOOpen = board::lampLOOpen;
const uint8_t infractionSignal = board::lampInfraction;

// Status register: the sensors are its upper four bits.
const uint8_t sensorShift = board::sensorShift;
const uint8_t sensorVehicleLO = board::sensorsVehicleLO;
const uint8_t sensorVehicleNS = board::sensorsVehicleNS;

// Keys of a run.
const uint8_t keyVehicleLO = runKeys::vehicleLO;
const uint8_t keyVehicleNS = runKeys::vehicleNS;
const uint8_t keyQuit = runKeys::quit;

const uint8_t lightOpenLetter = 'A';
const uint8_t lightClosedLetter = 'F';

const uint16_t ticksPerSecond = 18;  // one second of a phase: the ticks of pauseOneSecond

const uint8_t policyLevels = 5;  // levels 1 to 5
const uint8_t startLevel = 3;    // of every run's first phase, road LO open

// Level chosen by the ratio (countLO * 6) div countNS, and how long each road's green lasts.
uint8_t levelForRatio(uint16_t ratio);
uint8_t greenSeconds(uint8_t level, uint8_t road);
