// The virtual PC behind the operations of realmode.h on the host: its devices, and the front
// end that lets time pass, brings keys in and ends the program. One machine is installed at a
// time; the operations act on it.
#pragma once

#include <stdint.h>

#include <functional>
#include <vector>

#include "realmode/host/devices/disk_drive.h"
#include "realmode/host/devices/key_queue.h"
#include "realmode/host/devices/pc_clock.h"
#include "realmode/host/devices/port_bus.h"
#include "realmode/host/devices/text_screen.h"
#include "realmode/host/machine/idle_detector.h"

class Frontend {
 public:
  virtual ~Frontend() = default;
  // Every operation passes here first: time moves on, input arrives, the view may refresh.
  virtual void onCall() = 0;
  // Called while a waiting key read finds no key pending; returns when one may be.
  virtual void awaitKey() = 0;
  // Called when a poll pass changed nothing (see idle_detector.h): the program waits. Returns
  // no later than the first instant at which anything the program can see may change (the
  // next tick, a key, the sensor lines), with what the program has shown already on view.
  // Returning at once is always right; the program then polls again.
  virtual void awaitChange() {}
  // Every character that the console shows, in order (text, characters and key echo).
  virtual void onConsoleOutput(uint8_t /*character*/) {}
  [[noreturn]] virtual void exitProgram(uint8_t exitCode) = 0;
};

// The sampling interval of a device that cannot tell when it changes (a real parallel port), of
// the host's time: short enough that no vehicle's pulse on a sensor is missed.
constexpr int64_t samplingMicroseconds = 1000;

struct Machine {
  Machine(TimeSource& time, Frontend& front) : clock(time), frontend(&front) {}

  // How long a machine whose program only waits may let pass before anything the program can
  // see may change: until the next tick or the earliest change that a device on the bus has
  // scheduled (both of the PC's time, which --speed makes faster than the host's), or the
  // sampling interval when a device on the bus changes on its own. Microseconds of the host's
  // time (on virtual time the two are one), never negative.
  int64_t microsecondsUntilNextChange();

  TextScreen screen;
  KeyQueue keys;
  PcClock clock;
  PortBus ports;
  DiskDrive* driveA = nullptr;  // no drive: every diskette service times out
  Frontend* frontend;
  IdleDetector idle;
  // Told of each key that pollKey takes (taken) and that peekKey shows (not taken), in the
  // order added: the keys a run polls for, as a record of the run sees them.
  std::vector<std::function<void(uint8_t key, bool taken)>> polledKeyTaps;
};

// The machine that the operations act on until another is installed.
void installMachine(Machine& machine);
Machine& currentMachine();
