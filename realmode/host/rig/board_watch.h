// The one watch of crossing's board for the real-time front ends (the terminal's panel and the
// page's board): what the program does with the board (the port it drives, whether a run is
// going on, the level its screen shows and that level's greens), the board's registers, the
// lab's figures with the queues as they are, and the vehicles that a front end's keys put on
// the simulated board's sensors.
#pragma once

#include <stddef.h>
#include <stdint.h>

#include <functional>
#include <string>

#include "realmode/host/devices/port_bus.h"
#include "realmode/host/devices/simulated_board.h"
#include "realmode/host/machine/machine.h"
#include "realmode/host/machine/panel_feed.h"

// The board that the panel shows; simulated is set when the function keys can drive it.
struct PanelBoard {
  PortDevice* device = nullptr;  // nullptr: no board, no panel
  uint16_t base = 0;
  SimulatedBoard* simulated = nullptr;
  std::string deviceName;  // the Linux device of a real port
};

// A road's queue now.
using QueueLength = std::function<size_t(int road)>;

class BoardWatch : public PanelFeed {
 public:
  // Watches the program's port writes on the machine. queueLength: nullptr without traffic.
  BoardWatch(Machine& machine, const PanelBoard& board, const LabReadout& lab,
             QueueLength queueLength = nullptr);

  PanelReadout readout() override;
  LabReadout lab() override;
  void sawKeyWait() override { program_.sawKeyWait(); }
  bool pulse(uint8_t sensorLines) override;
  int64_t untilChange() override;

 private:
  Machine& machine_;
  PanelBoard board_;
  LabReadout lab_;
  QueueLength queueLength_;
  ProgramView program_;
};
