// The PC services that crossing and bootdump use: DOS console, keyboard, date, time and exit;
// BIOS cursor, keyboard, tick count and diskette; byte port I/O. Each program defines
// programMain(); the machine that provides these operations (realmode/host or realmode/dos)
// is chosen at link time.
#pragma once

#include <stdint.h>

struct ScreenPos {
  uint8_t row;     // 0 at the top, to 24
  uint8_t column;  // 0 at the left, to 79
};

struct SystemDate {
  uint16_t year;  // full year number, e.g. 2026
  uint8_t month;  // 1 to 12
  uint8_t day;    // 1 to 31
};

struct SystemTime {
  uint8_t hour;    // 0 to 23
  uint8_t minute;  // 0 to 59
  uint8_t second;  // 0 to 59
};

// Outcome of a BIOS diskette service: on failure, status is the BIOS diskette status byte.
struct DiskResult {
  bool failed;
  uint8_t status;
};

const uint8_t noKey = 0;  // what pollKey and peekKey give when no key is pending

// DOS console, keyboard, clock and exit (INT 21h).
void writeChar(uint8_t character);              // 02h
void writeText(const char* dollarText);         // 09h: everything before the first '$'
void readKeyEcho();                             // 01h: waits for a key and shows it
uint8_t readKeyNoEcho();                        // 07h: waits for a key, shows nothing
uint8_t pollKey();                              // 06h/FFh: takes the oldest pending key, or noKey
void flushKeys();                               // 0Ch: discards every pending key
SystemDate getSystemDate();                     // 2Ah
SystemTime getSystemTime();                     // 2Ch
bool setSystemDate(SystemDate date);            // 2Bh: false when the clock refuses the date
bool setSystemTime(SystemTime time);            // 2Dh: false when the clock refuses the time
[[noreturn]] void terminate(uint8_t exitCode);  // 4Ch

// BIOS services.
void setCursor(ScreenPos position);   // INT 10h/02h, page 0
uint8_t peekKey();                    // INT 16h/01h: the oldest pending key stays pending
uint16_t readTicks();                 // INT 1Ah/00h: low 16 bits of the ticks since midnight
DiskResult diskReset(uint8_t drive);  // INT 13h/00h
// INT 13h/02h: reads sectorCount 512-byte sectors into buffer.
DiskResult diskRead(uint8_t drive, uint8_t cylinder, uint8_t head, uint8_t firstSector,
                    uint8_t sectorCount, uint8_t* buffer);

// x86 byte port I/O.
uint8_t portIn(uint16_t port);
void portOut(uint16_t port, uint8_t value);

// Each program's own entry; called once by the machine.
void programMain();
