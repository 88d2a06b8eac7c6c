/*
 * Builds the panel's values on demand from the board's registers, the screen and the live queues.
 * A tap on the machine's port writes marks a run as going on, and readout looks for a level only
 * during one. Both readout and untilChange need a board device to be present.
 */
#include "realmode/host/rig/board_watch.h"

#include "crossing/crossing_state.h"
#include "realmode/board_protocol.h"
#include "realmode/host/rig/crossing_lab_program.h"

BoardWatch::BoardWatch(Machine& machine, const PanelBoard& board, const LabReadout& lab,
                       QueueLength queueLength)
    : machine_(machine), board_(board), lab_(lab), queueLength_(std::move(queueLength)) {
  // The tap captures this, so the object must stay in place while the machine can write ports.
  machine.ports.addWriteTap([this](uint16_t port, uint8_t) { program_.sawPortWrite(port); });
}

LabReadout BoardWatch::lab() {
  LabReadout lab = lab_;
  if (queueLength_)
    for (TrafficRoad road : allRoads) lab.waiting[road] = queueLength_(road);
  return lab;
}

PanelReadout BoardWatch::readout() {
  program_.level = program_.running ? static_cast<uint8_t>(levelOnScreen(machine_.screen)) : 0;
  for (TrafficRoad road : allRoads)
    program_.greenSeconds[road] =
        program_.level ? greenSeconds(program_.level, static_cast<uint8_t>(road)) : 0;
  // Reading the device directly bypasses portIn, so the panel's reads never reach the idle
  // detector.
  BoardReadout board{board_.base, board_.device->read(board::dataRegister),
                     board_.device->read(board::statusRegister), board_.deviceName};
  return PanelReadout{board, program_, lab()};
}

bool BoardWatch::pulse(uint8_t sensorLines) {
  if (board_.simulated == nullptr) return false;
  board_.simulated->pulse(sensorLines);
  return true;
}

int64_t BoardWatch::untilChange() {
  int64_t until = board_.device->microsecondsUntilChange();
  // The sentinel is no duration, so it skips the conversion.
  return until == never ? never : machine_.clock.realMicrosecondsFor(until);
}
