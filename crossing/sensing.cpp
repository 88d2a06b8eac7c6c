/*
 * Turns keys and sensor changes into vehicles: on green they raise their road's counter, on red
 * they signal an infraction. pauseOneSecond keeps calling pollSensors during a run. updatePolicy
 * later reads the counters.
 */
#include "crossing/sensing.h"

#include <stdint.h>

#include "crossing/crossing_state.h"
#include "crossing/infraction_stamp.h"
#include "crossing/screen_fields.h"
#include "realmode/realmode.h"

bool quitTaken = false;

void pollSensors() {
  uint8_t key = pollKey();
  // Returning here leaves sensorLatch alone, so a new sensor value still present counts at the
  // next poll.
  if (key == keyVehicleLO) return onVehicleLO();
  if (key == keyVehicleNS) return onVehicleNS();
  if (key == keyQuit) quitTaken = true;

  CrossingState& s = crossingState;
  uint8_t value = static_cast<uint8_t>(portIn(s.statusPort) >> sensorShift);
  uint8_t before = s.sensorLatch;
  s.sensorLatch = value;
  if (value == before) return;
  if (value == sensorVehicleLO) onVehicleLO();
  if (value == sensorVehicleNS) onVehicleNS();
}

void onVehicleLO() {
  CrossingState& s = crossingState;
  if (s.greenRoad != roadLO) return signalInfraction();
  ++s.countLO;
  showField(countLOPos, s.countLO);
}

void onVehicleNS() {
  CrossingState& s = crossingState;
  if (s.greenRoad != roadNS) return signalInfraction();
  ++s.countNS;
  showField(countNSPos, s.countNS);
}

// The signal bit is not stored in portShadow, so switchPhase does not carry it into its next
// write.
void signalInfraction() {
  portOut(crossingState.dataPort,
          static_cast<uint8_t>(crossingState.portShadow | infractionSignal));
  stampInfraction();
}
