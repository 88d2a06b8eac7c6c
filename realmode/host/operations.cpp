// The operations of realmode.h on the installed host machine.
#include "realmode/host/machine.h"
#include "realmode/realmode.h"

namespace {
Machine* installed = nullptr;
constexpr char textEnd = '$';

// The operations below call this once, before they touch a device, so that keys and time brought
// by the front end already count. installMachine must have run first, since installed starts as
// null.
Machine& passTime() {
  installed->frontend->onCall();
  return *installed;
}

void show(Machine& m, uint8_t character) {
  m.screen.write(character);
  m.frontend->onConsoleOutput(character);
}

// An empty poll gives noKey, which goes back to the caller without a word to the listener.
uint8_t polled(Machine& m, uint8_t key, bool taken) {
  if (key != noKey && m.polledKeyListener) m.polledKeyListener(key, taken);
  return key;
}

// The queue is tested again after each awaitKey, which may return without a key, so take() runs
// only when there is one.
uint8_t waitForKey(Machine& m) {
  while (m.keys.empty()) m.frontend->awaitKey();
  return m.keys.take();
}
}  // namespace

void installMachine(Machine& machine) { installed = &machine; }
Machine& currentMachine() { return *installed; }

void writeChar(uint8_t character) { show(passTime(), character); }

void writeText(const char* dollarText) {
  Machine& m = passTime();
  // Only '$' ends the text: "AB$" shows two characters, and a zero byte would be shown like any
  // other.
  for (const char* p = dollarText; *p != textEnd; ++p) show(m, static_cast<uint8_t>(*p));
}

void readKeyEcho() {
  Machine& m = passTime();
  show(m, waitForKey(m));
}

uint8_t readKeyNoEcho() { return waitForKey(passTime()); }

uint8_t pollKey() {
  Machine& m = passTime();
  return polled(m, m.keys.empty() ? noKey : m.keys.take(), true);
}

void flushKeys() { passTime().keys.clear(); }

SystemDate getSystemDate() { return passTime().clock.date(); }
SystemTime getSystemTime() { return passTime().clock.time(); }
bool setSystemDate(SystemDate date) { return passTime().clock.setDate(date); }
bool setSystemTime(SystemTime time) { return passTime().clock.setTime(time); }

void terminate(uint8_t exitCode) {
  passTime().frontend->exitProgram(exitCode);
  __builtin_unreachable();  // exitProgram does not return, though a virtual call cannot say so
}

void setCursor(ScreenPos position) { passTime().screen.setCursor(position); }

// The key stays in the queue, so a pollKey after this can return the same key and tell the
// listener of it again, then as taken.
uint8_t peekKey() {
  Machine& m = passTime();
  return polled(m, m.keys.empty() ? noKey : m.keys.peek(), false);
}

uint16_t readTicks() { return passTime().clock.ticks(); }

DiskResult diskReset(uint8_t drive) {
  Machine& m = passTime();
  // The drive number is judged before the drive's presence: with driveA null, drive 1 gives
  // invalidFunction and drive 0 gives timeout.
  if (drive != 0) return DiskResult{true, diskette::invalidFunction};
  return m.driveA ? m.driveA->reset() : DiskResult{true, diskette::timeout};
}

DiskResult diskRead(uint8_t drive, uint8_t cylinder, uint8_t head, uint8_t firstSector,
                    uint8_t sectorCount, uint8_t* buffer) {
  Machine& m = passTime();
  if (drive != 0) return DiskResult{true, diskette::invalidFunction};
  return m.driveA ? m.driveA->read(cylinder, head, firstSector, sectorCount, buffer)
                  : DiskResult{true, diskette::timeout};
}

uint8_t portIn(uint16_t port) { return passTime().ports.in(port); }
void portOut(uint16_t port, uint8_t value) { passTime().ports.out(port, value); }
