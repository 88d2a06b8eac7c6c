// What a front end shows beside the screen, as the executable's set-up gives it: the board and
// its port, and the lab's figures (the clock's speed, the traffic and its live queues). Values
// only, so that the devices and the lab that fill them in know no front end.
#pragma once

#include <stddef.h>
#include <stdint.h>

#include <functional>
#include <string>

#include "crossing/crossing_state.h"
#include "realmode/host/devices/pc_clock.h"
#include "realmode/host/devices/port_bus.h"
#include "realmode/host/devices/simulated_board.h"
#include "realmode/host/devices/text_screen.h"

// The board that the panel shows; simulated is set when the function keys can drive it.
struct PanelBoard {
  PortDevice* device = nullptr;  // nullptr: no board, no panel
  uint16_t base = 0;
  SimulatedBoard* simulated = nullptr;
  std::string deviceName;  // the Linux device of a real port

  // The host's microseconds until the board changes by a schedule of its own (the end of a
  // sensor pulse), -1 for none: how long a front end that waits for a key may leave the panel.
  int64_t untilChange(const PcClock& clock) const {
    int64_t until = device ? device->microsecondsUntilChange() : PortDevice::noScheduledChange;
    return until == PortDevice::noScheduledChange ? -1 : clock.realMicrosecondsFor(until);
  }
};

// The policy level that the program shows in a run's header, 0 when the screen shows none: for
// the panel, and for the lab's tally of the phases by level.
inline uint8_t levelOnScreen(const TextScreen& screen) {
  uint8_t shown = screen.cell(levelPos.row, levelPos.column);
  return shown >= '1' && shown < '1' + policyLevels ? static_cast<uint8_t>(shown - '0') : 0;
}

// What the panel says of the lab below the board: the clock's speed when it is not real
// time, and the traffic with its seed when there is traffic.
constexpr int labRoads = 2;  // road LO, road NS

struct LabReadout {
  int speed = 1;
  bool traffic = false;
  double vehiclesPerMinute[labRoads] = {0, 0};
  size_t waiting[labRoads] = {0, 0};  // the queues now
  uint64_t seed = 0;
  // The queues as they are, when there is traffic.
  std::function<size_t(int road)> queueLength = nullptr;
};
