#include "realmode/host/testing/dos_services.h"

#include <stdio.h>

#include <algorithm>
#include <string>
#include <vector>

#include "realmode/console_codes.h"
#include "realmode/dollar_text.h"
#include "realmode/host/devices/disk_drive.h"
#include "realmode/host/machine/machine.h"
#include "realmode/pc_services.h"
#include "realmode/realmode.h"

namespace {
constexpr uint8_t videoInterrupt = 0x10;
constexpr uint8_t diskInterrupt = 0x13;
constexpr uint8_t keyboardInterrupt = 0x16;
constexpr uint8_t timerInterrupt = 0x1A;
constexpr uint8_t dosInterrupt = 0x21;

constexpr uint16_t consoleDeviceInfo = 0x80D3;  // 44h/00h: the console, standard input and output
constexpr uint16_t invalidHandle = 0x0006;      // AX after a failed 44h
constexpr uint16_t cursorLines = 0x0607;        // CX after 10h/03h: the colour adapter's cursor
constexpr uint8_t sectorBits = 0x3F;            // CL of 13h/02h; the top two bits extend CH
constexpr uint8_t thursday = 4;                 // 1 January 1970; AL of 2Ah counts from Sunday
constexpr uint8_t hundredthsPerSecond = 100;

uint8_t high(uint16_t word) { return static_cast<uint8_t>(word >> 8); }
uint8_t low(uint16_t word) { return static_cast<uint8_t>(word); }
uint16_t word(uint8_t high, uint8_t low) { return static_cast<uint16_t>(high << 8 | low); }
void setLow(uint16_t& word, uint8_t value) {
  word = static_cast<uint16_t>((word & 0xFF00) | value);
}
void setHigh(uint16_t& word, uint8_t value) {
  word = static_cast<uint16_t>((word & 0x00FF) | value << 8);
}
size_t linear(uint16_t segment, uint16_t offset) { return segment * size_t{16} + offset; }

[[noreturn]] void unanswered(uint8_t interrupt, const ServiceRegisters& r) {
  char text[96];
  snprintf(text, sizeof text, "INT %02Xh with AX=%04Xh is not a service that this machine answers",
           interrupt, r.ax);
  throw UnansweredService(text);
}

// DOS places a TAB by its own count of the characters written since the last carriage
// return, which a cursor move does not change, so the host's screen would put it elsewhere;
// realmode/dos writes every TAB as blanks itself.
void refuseTab(uint8_t character) {
  if (character == console::tab)
    throw UnansweredService("a TAB written through DOS, which reckons its stop from its own count");
}

// DS:DX up to and with the first '$', as function 09h reads it.
std::string dollarText(std::span<uint8_t> memory, size_t start) {
  for (size_t end = start; end < memory.size(); ++end) {
    refuseTab(memory[end]);
    if (memory[end] == dollarTextEnd)
      return std::string(memory.begin() + static_cast<ptrdiff_t>(start),
                         memory.begin() + static_cast<ptrdiff_t>(end) + 1);
  }
  throw UnansweredService("a text for INT 21h/09h without its '$'");
}

void answerDos(ServiceRegisters& r, std::span<uint8_t> memory) {
  switch (high(r.ax)) {
    case dosReadKeyEcho:  // realmode.h's readKeyEcho gives no key back, so AL is left alone
      return readKeyEcho();
    case dosWriteChar:
      refuseTab(low(r.dx));
      writeChar(low(r.dx));
      return setLow(r.ax, low(r.dx));
    case dosDirectConsole: {
      if (low(r.dx) != directConsoleInput) unanswered(dosInterrupt, r);
      uint8_t key = pollKey();
      r.zero = key == noKey;
      return setLow(r.ax, key);
    }
    case dosReadKeyNoEcho:
      return setLow(r.ax, readKeyNoEcho());
    case dosWriteText:
      writeText(dollarText(memory, linear(r.ds, r.dx)).c_str());
      return setLow(r.ax, dollarTextEnd);
    case dosFlushKeys:
      if (low(r.ax) != flushOnly) unanswered(dosInterrupt, r);
      return flushKeys();
    case dosGetDate: {
      SystemDate date = getSystemDate();
      r.cx = date.year;
      r.dx = word(date.month, date.day);
      return setLow(r.ax, static_cast<uint8_t>((daysFromCivil(date) + thursday) % 7));
    }
    case dosSetDate: {
      bool set = setSystemDate(SystemDate{r.cx, high(r.dx), low(r.dx)});
      return setLow(r.ax, set ? 0 : clockRefused);
    }
    case dosGetTime: {
      SystemTime time = getSystemTime();
      r.cx = word(time.hour, time.minute);
      r.dx = word(time.second, 0);  // the host's clock gives whole seconds
      return;
    }
    case dosSetTime: {
      bool set = low(r.dx) < hundredthsPerSecond &&
                 setSystemTime(SystemTime{high(r.cx), low(r.cx), high(r.dx)});
      return setLow(r.ax, set ? 0 : clockRefused);
    }
    case dosWriteHandle: {  // standard output and error are the console
      if (r.bx == standardInput || r.bx > standardError) unanswered(dosInterrupt, r);
      const size_t start = linear(r.ds, r.dx);
      for (size_t i = start; i < start + r.cx; ++i) {
        refuseTab(memory[i]);
        writeChar(memory[i]);
      }
      r.ax = r.cx;
      r.carry = false;
      return;
    }
    case dosIoctl:
      if (low(r.ax) != ioctlGetDeviceInfo) unanswered(dosInterrupt, r);
      r.carry = r.bx > standardError;
      if (r.carry) {
        r.ax = invalidHandle;
      } else {
        r.dx = consoleDeviceInfo;
      }
      return;
    case dosTerminate:
      terminate(low(r.ax));
    default:
      unanswered(dosInterrupt, r);
  }
}

void answerVideo(ServiceRegisters& r) {
  if (high(r.bx) != videoPage0) unanswered(videoInterrupt, r);
  switch (high(r.ax)) {
    case videoSetCursor:
      return setCursor(ScreenPos{high(r.dx), low(r.dx)});
    case videoReadCursor: {
      ScreenPos cursor = currentMachine().screen.cursor();
      r.dx = word(cursor.row, cursor.column);
      r.cx = cursorLines;
      return;
    }
    default:
      unanswered(videoInterrupt, r);
  }
}

void answerKeyboard(ServiceRegisters& r) {
  if (high(r.ax) != keyboardPeek) unanswered(keyboardInterrupt, r);
  uint8_t key = peekKey();
  r.zero = key == noKey;
  if (!r.zero) r.ax = key;  // the host's keys have no scan codes
}

void answerTimer(ServiceRegisters& r) {
  if (high(r.ax) != timerReadTicks) unanswered(timerInterrupt, r);
  r.dx = readTicks();
  r.cx = static_cast<uint16_t>(currentMachine().clock.ticksSinceMidnight() >> 16);
  setLow(r.ax, 0);  // midnight has not passed since the last reading
}

void answerDisk(ServiceRegisters& r, std::span<uint8_t> memory) {
  DiskResult result;
  switch (high(r.ax)) {
    case diskResetFunction:
      result = diskReset(low(r.dx));
      break;
    case diskReadFunction: {
      uint8_t sectorCount = low(r.ax);
      size_t start = linear(r.es, r.bx);
      size_t bytes = size_t{sectorCount} * sectorBytes;
      if ((low(r.cx) & ~sectorBits) != 0 || start + bytes > memory.size())
        unanswered(diskInterrupt, r);
      // Through a copy of the buffer, so that what a read leaves alone stays as it was.
      std::vector<uint8_t> buffer(memory.begin() + static_cast<ptrdiff_t>(start),
                                  memory.begin() + static_cast<ptrdiff_t>(start + bytes));
      result = diskRead(low(r.dx), high(r.cx), high(r.dx), low(r.cx), sectorCount, buffer.data());
      std::copy(buffer.begin(), buffer.end(), memory.begin() + static_cast<ptrdiff_t>(start));
      setLow(r.ax, result.failed ? 0 : sectorCount);
      break;
    }
    default:
      unanswered(diskInterrupt, r);
  }
  r.carry = result.failed;
  setHigh(r.ax, result.failed ? result.status : 0);
}
}  // namespace

void answerInterrupt(uint8_t number, ServiceRegisters& registers, std::span<uint8_t> memory) {
  switch (number) {
    case dosInterrupt:
      return answerDos(registers, memory);
    case videoInterrupt:
      return answerVideo(registers);
    case keyboardInterrupt:
      return answerKeyboard(registers);
    case timerInterrupt:
      return answerTimer(registers);
    case diskInterrupt:
      return answerDisk(registers, memory);
    default:
      unanswered(number, registers);
  }
}
