// PROBE.COM: calls every operation of the DOS machine once or twice and writes what it got as
// one line per check on standard output, for the DOS tests to compare. Run with keys "kepf"
// on standard input and an image as drive A:; ends with exit code probeExitCode.
#include "realmode/board_protocol.h"
#include "realmode/parallel_ports.h"
#include "realmode/realmode.h"

namespace {
constexpr uint8_t probeExitCode = 42;
constexpr uint16_t lpt1Data = parallel_ports::lpt1;
constexpr uint16_t lpt1Status = parallel_ports::lpt1 + board::statusRegister;
constexpr uint16_t lpt4Status = parallel_ports::lpt4 + board::statusRegister;
constexpr uint8_t dataPattern = 0x5A;
constexpr uint8_t driveA = 0;
constexpr uint8_t driveB = 1;
constexpr uint16_t bufferBytes = 1024;
constexpr uint16_t ticksToWait = 2;

uint8_t untouched[64];  // .bss, like sectors: zero when the program starts
uint8_t sectors[bufferBytes];

void writeHexDigit(uint8_t value) { writeChar(value < 10 ? '0' + value : 'A' + value - 10); }

void writeHex(uint16_t value, uint8_t digits) {
  while (digits--) writeHexDigit((value >> (digits * 4)) & 0xF);
}

void line(const char* label, uint16_t value, uint8_t digits) {
  writeText(label);
  writeChar(' ');
  writeHex(value, digits);
  writeText("\r\n$");
}

uint8_t nonZeroBytes(const uint8_t* bytes, uint16_t count) {
  uint8_t found = 0;
  for (uint16_t i = 0; i < count; ++i) found |= bytes[i] != 0;
  return found;
}

uint16_t sum(const uint8_t* bytes, uint16_t count) {
  uint16_t total = 0;
  for (uint16_t i = 0; i < count; ++i) total += bytes[i];
  return total;
}

void probeConsole() {
  line("bss$", nonZeroBytes(untouched, sizeof untouched) | nonZeroBytes(sectors, sizeof sectors),
       1);
  writeText("text ends at the first dollar$, not here$");
  writeText("\r\n$");
}

void probeKeys() {
  line("peek$", peekKey(), 2);  // the emulated keyboard, not the redirected input
  line("nokey$", readKeyNoEcho(), 2);
  writeText("echo $");
  readKeyEcho();
  writeText("\r\n$");
  line("poll$", pollKey(), 2);
  flushKeys();  // redirected input: the keys of the file are not typed-ahead keys
  line("afterflush$", readKeyNoEcho(), 2);
}

void probeClock() {
  uint16_t start = readTicks();
  while (static_cast<uint16_t>(readTicks() - start) < ticksToWait) {
  }
  writeText("ticks advance\r\n$");

  line("setdate$", setSystemDate(SystemDate{2031, 5, 3}), 1);
  SystemDate date = getSystemDate();
  line("year$", date.year, 4);
  line("month$", date.month, 2);
  line("day$", date.day, 2);
  line("baddate$", setSystemDate(SystemDate{2031, 13, 1}), 1);
  line("settime$", setSystemTime(SystemTime{9, 7, 2}), 1);
  SystemTime time = getSystemTime();
  line("hour$", time.hour, 2);
  line("minute$", time.minute, 2);
  line("badtime$", setSystemTime(SystemTime{24, 0, 0}), 1);
}

// Each TAB line: its name and "[" go out first, then the cursor moves (output redirected to a
// file leaves the cursor where it is put), then the text with the TAB, so that the file shows
// the blanks the TAB became, from the cursor's column: 6 from column 26, 8 from column 24, 8
// after a carriage return, 3 for a TAB by writeChar from column 29, and 5 after 123 characters
// from column 0 (column 43), past the length that the DOS machine expands in one piece.
void tabLine(const char* name, ScreenPos cursor, const char* text) {
  writeText(name);
  setCursor(cursor);
  writeText(text);
}

void probeTabs() {
  constexpr uint8_t row = 5;
  tabLine("tab26[$", {row, 26}, "\t|]\r\n$");
  tabLine("tab24[$", {row, 24}, "\t|]\r\n$");
  tabLine("tabcr[$", {row, 24}, "ab\r\t|]\r\n$");
  tabLine("tabchar[$", {row, 29}, "$");
  writeChar('\t');
  writeText("|]\r\n$");
  tabLine("tablong[$", {row, 0},
          "xxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxx"
          "xxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxx\t|]\r\n$");
}

void probePorts() {
  portOut(lpt1Data, dataPattern);
  line("data$", portIn(lpt1Data), 2);
  line("status$", portIn(lpt1Status), 2);
  line("noport$", portIn(lpt4Status), 2);
}

void probeDisk() {
  line("reset$", diskReset(driveA).failed, 1);
  DiskResult read = diskRead(driveA, 0, 0, 1, 2, sectors);
  line("read$", read.failed, 1);
  line("first$", sectors[0], 2);
  line("last$", sectors[bufferBytes - 1], 2);
  line("sum$", sum(sectors, bufferBytes), 4);
  line("readb$", diskRead(driveB, 0, 0, 1, 2, sectors).failed, 1);
}
}  // namespace

void programMain() {
  probeConsole();
  probeKeys();
  probeClock();
  probePorts();
  probeDisk();
  probeTabs();
  terminate(probeExitCode);
}
