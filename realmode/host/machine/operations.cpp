// The operations of realmode.h on the installed host machine. Each one tells the idle detector
// what it saw: the key and port reads and the tick read of a poll pass, or other activity.
#include "realmode/dollar_text.h"
#include "realmode/host/machine/machine.h"
#include "realmode/realmode.h"

namespace {
Machine* installed = nullptr;

Machine& passTime() {
  installed->frontend->onCall();
  return *installed;
}

// An operation that is no part of a poll pass, so a pass that holds it is no idle one.
Machine& act() {
  Machine& m = passTime();
  m.idle.activity();
  return m;
}

void show(Machine& m, uint8_t character) {
  m.screen.write(character);
  m.frontend->onConsoleOutput(character);
}

uint8_t polled(Machine& m, uint8_t key, bool taken) {
  if (key != noKey)
    for (const auto& tap : m.polledKeyTaps) tap(key, taken);
  return key;
}

uint8_t waitForKey(Machine& m) {
  while (m.keys.empty()) m.frontend->awaitKey();
  return m.keys.take();
}

// A key operation that does not wait: noKey, or the oldest pending key, taken or left.
uint8_t lookForKey(bool take) {
  Machine& m = passTime();
  m.idle.keyPolled(!m.keys.empty());
  if (m.keys.empty()) return noKey;
  return polled(m, take ? m.keys.take() : m.keys.peek(), take);
}
}  // namespace

void installMachine(Machine& machine) { installed = &machine; }
Machine& currentMachine() { return *installed; }

void writeChar(uint8_t character) { show(act(), character); }

void writeText(const char* dollarText) {
  Machine& m = act();
  for (const char* p = dollarText; *p != dollarTextEnd; ++p) show(m, static_cast<uint8_t>(*p));
}

void readKeyEcho() {
  Machine& m = act();
  show(m, waitForKey(m));
}

uint8_t readKeyNoEcho() { return waitForKey(act()); }

uint8_t pollKey() { return lookForKey(true); }

void flushKeys() { act().keys.clear(); }

SystemDate getSystemDate() { return act().clock.date(); }
SystemTime getSystemTime() { return act().clock.time(); }
bool setSystemDate(SystemDate date) { return act().clock.setDate(date); }
bool setSystemTime(SystemTime time) { return act().clock.setTime(time); }

void terminate(uint8_t exitCode) {
  act().frontend->exitProgram(exitCode);
  __builtin_unreachable();  // exitProgram does not return, though a virtual call cannot say so
}

void setCursor(ScreenPos position) { act().screen.setCursor(position); }

uint8_t peekKey() { return lookForKey(false); }

uint16_t readTicks() {
  Machine& m = passTime();
  uint16_t ticks = m.clock.ticks();
  if (m.idle.ticksRead(ticks, !m.keys.empty()) == PassChange::nothing) m.frontend->awaitChange();
  return ticks;
}

DiskResult diskReset(uint8_t drive) {
  Machine& m = act();
  if (drive != 0) return DiskResult{true, diskette::invalidFunction};
  return m.driveA ? m.driveA->reset() : DiskResult{true, diskette::timeout};
}

DiskResult diskRead(uint8_t drive, uint8_t cylinder, uint8_t head, uint8_t firstSector,
                    uint8_t sectorCount, uint8_t* buffer) {
  Machine& m = act();
  if (drive != 0) return DiskResult{true, diskette::invalidFunction};
  return m.driveA ? m.driveA->read(cylinder, head, firstSector, sectorCount, buffer)
                  : DiskResult{true, diskette::timeout};
}

uint8_t portIn(uint16_t port) {
  Machine& m = passTime();
  uint8_t value = m.ports.in(port);
  m.idle.portRead(port, value);
  return value;
}

void portOut(uint16_t port, uint8_t value) { act().ports.out(port, value); }
