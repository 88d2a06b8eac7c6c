// What a real-time front end shows beside the screen, as values, and where its function keys'
// vehicles go: given by the executable's side (crossing's board watch), so that a front end
// knows no program. A front end without a feed shows no panel and takes no function keys.
#pragma once

#include <stddef.h>
#include <stdint.h>

#include <string>

#include "realmode/host/text/host_facts.h"
#include "realmode/host/text/roads.h"

struct BoardReadout {
  uint16_t base;
  uint8_t data;        // the data register: the lamps
  uint8_t status;      // the status register: the sensor lines in its upper four bits
  std::string device;  // "" for the simulated board, else the Linux device
  bool operator==(const BoardReadout& other) const = default;
};

// What the machine has seen the program do: the port it wrote last, and whether a run is going
// on, from a port write (every run starts with one) until the program waits for a key.
struct ProgramView {
  bool portWritten = false;
  uint16_t drivenPort = 0;
  bool running = false;
  uint8_t level = 0;  // in a run, the policy level that the screen shows; 0 for none
  PerRoad<int> greenSeconds = {0, 0};  // that level's greens, road LO's and road NS's

  void sawPortWrite(uint16_t port) {
    portWritten = true;
    drivenPort = port;
    running = true;
  }
  void sawKeyWait() { running = false; }
  bool operator==(const ProgramView& other) const = default;
};

// What the panel says of the lab below the board: the clock's speed when it is not real
// time, and the traffic with its seed and its queues when there is traffic.

struct LabReadout {
  int speed = 1;
  bool traffic = false;
  PerRoad<double> vehiclesPerMinute = {0, 0};
  PerRoad<size_t> waiting = {0, 0};  // the queues now
  uint64_t seed = 0;
  bool operator==(const LabReadout& other) const = default;
};

// All that the panel shows, as values.
struct PanelReadout {
  BoardReadout board;
  ProgramView program;
  LabReadout lab;
  bool operator==(const PanelReadout& other) const = default;
};

class PanelFeed {
 public:
  virtual ~PanelFeed() = default;
  // The board's registers, what the program does with the board, and the lab's figures, now.
  virtual PanelReadout readout() = 0;
  // The lab's figures alone, now (no register is read).
  virtual LabReadout lab() = 0;
  // The program waits for a key: a run it was in has ended.
  virtual void sawKeyWait() = 0;
  // A vehicle on the simulated board's sensor lines; false when there is no simulated board.
  virtual bool pulse(uint8_t sensorLines) = 0;
  // The host's microseconds until the board changes by a schedule of its own (the end of a
  // sensor pulse), or never: how long a front end that waits for a key may leave the panel.
  virtual int64_t untilChange() = 0;
};
