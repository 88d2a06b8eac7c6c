// The operations of realmode.h as the real DOS and BIOS services, for 16-bit .COM programs.
// A .COM runs with CS = DS = ES = SS, so every near pointer is a valid DS:DX or ES:BX address.
#include "realmode/console_codes.h"
#include "realmode/pc_services.h"
#include "realmode/realmode.h"

// g++ loads a 16-bit constant into a register with a 32-bit move, 6 bytes where a 16-bit move
// takes 3 and a byte move 2 (in -m16 code every 32-bit instruction carries a size prefix). So
// each call below sets AX in its own assembly: AH alone (movb) for a function that reads no AL,
// AX whole (movw from a constant) for one that does; the cursor's DX too, most often a constant.
// readKeyNoEcho is kept out of line: its callers are many, and a call is shorter.

namespace {
const char tabText[] = "\t$";

constexpr uint16_t withAh(uint8_t function, uint8_t al = 0) {
  return static_cast<uint16_t>(function << 8 | al);
}
constexpr uint16_t highLow(uint8_t high, uint8_t low) {
  return static_cast<uint16_t>(high << 8 | low);
}

// INT 21h with AH = function, which reads no AL, and DL = value; gives AL back.
template <DosFunction function>
uint8_t dosWithDl(uint8_t dl) {
  uint16_t ax;
  asm volatile("movb %[function], %%ah\n\tint $0x21"
               : "=a"(ax)
               : [function] "i"(function), "d"(dl)
               : "memory");
  return static_cast<uint8_t>(ax);
}

// INT 21h with AH = function, which reads no other register (a key read); gives AL back.
template <DosFunction function>
uint8_t dosKeyRead() {
  uint16_t ax;
  asm volatile("movb %[function], %%ah\n\tint $0x21"
               : "=a"(ax)
               : [function] "i"(function)
               : "memory");
  return static_cast<uint8_t>(ax);
}

// Standard input redirected from a file has no typed-ahead keys to discard, and some DOS
// emulators never return from function 0Ch then (they read the file past its end), so the
// flush is asked for only when standard input is a device such as the keyboard.
bool standardInputIsFile() {
  uint16_t ax, dx;
  bool failed;
  asm volatile("movw %[ax], %%ax\n\tint $0x21"
               : "=a"(ax), "=d"(dx), "=@ccc"(failed)
               : [ax] "i"(withAh(dosIoctl, ioctlGetDeviceInfo)), "b"(standardInput));
  return !failed && !(dx & deviceInfoIsDevice);
}

// Past the end of redirected input DOS gives each key read no key, for ever; so at that end
// the program ends with exit code 1 and "End of input." on standard error, as the Linux
// machine ends it. Standard input is a file when function 44h/00h says it is no device; at its
// end function 44h/06h gives AL = 00h. endWithMessage is the start-up code's end on an older
// processor. In assembly, as compiled code is twice the size; EBX is kept.
__attribute__((naked)) void endAtInputEnd() {
  asm("pushw %bx\n"
      "movw $0x4400, %ax\n"  // DOS IOCTL, the device information of handle 0, standard input
      "xorw %bx, %bx\n"
      "int $0x21\n"
      "jc 1f\n"
      "testb $0x80, %dl\n"  // a device, such as the console
      "jnz 1f\n"
      "movw $0x4406, %ax\n"  // DOS IOCTL, the input status of handle 0
      "int $0x21\n"
      "testb %al, %al\n"
      "jnz 1f\n"
      "movw $3f - 2f, %cx\n"
      "movw $2f, %dx\n"
      "jmp endWithMessage\n"
      "1: popw %bx\n"
      "\tret\n"  // indented, so that near_calls/as makes it the 16-bit return of the call
      ".pushsection .rodata.inputEnded, \"a\"\n"
      "2: .ascii \"End of input.\\r\\n\"\n"
      "3:\n"
      ".popsection");
}

}  // namespace

// writeText is in write_text.S, which also writes a TAB as DOS would not.

void writeChar(uint8_t character) {
  if (character == console::tab) return writeText(tabText);
  dosWithDl<dosWriteChar>(character);
}

void readKeyEcho() { dosKeyRead<dosReadKeyEcho>(); }

__attribute__((noinline)) uint8_t readKeyNoEcho() {
  endAtInputEnd();
  return dosKeyRead<dosReadKeyNoEcho>();
}

uint8_t pollKey() {
  endAtInputEnd();
  uint16_t ax;
  bool none;
  asm volatile("movb %[function], %%ah\n\tint $0x21"
               : "=a"(ax), "=@ccz"(none)
               : [function] "i"(dosDirectConsole), "d"(directConsoleInput)
               : "memory");
  return none ? noKey : static_cast<uint8_t>(ax);
}

void flushKeys() {
  if (standardInputIsFile()) return;
  uint16_t ax;
  asm volatile("movw %[ax], %%ax\n\tint $0x21"
               : "=a"(ax)
               : [ax] "i"(withAh(dosFlushKeys, flushOnly))
               : "memory");
}

SystemDate getSystemDate() {
  uint16_t ax, cx, dx;
  asm volatile("movb %[function], %%ah\n\tint $0x21"
               : "=a"(ax), "=c"(cx), "=d"(dx)
               : [function] "i"(dosGetDate));
  return SystemDate{cx, static_cast<uint8_t>(dx >> 8), static_cast<uint8_t>(dx)};
}

SystemTime getSystemTime() {
  uint16_t ax, cx, dx;
  asm volatile("movb %[function], %%ah\n\tint $0x21"
               : "=a"(ax), "=c"(cx), "=d"(dx)
               : [function] "i"(dosGetTime));
  return SystemTime{static_cast<uint8_t>(cx >> 8), static_cast<uint8_t>(cx),
                    static_cast<uint8_t>(dx >> 8)};
}

bool setSystemDate(SystemDate date) {
  uint16_t ax;
  asm volatile("movb %[function], %%ah\n\tint $0x21"
               : "=a"(ax)
               : [function] "i"(dosSetDate), "c"(date.year), "d"(highLow(date.month, date.day)));
  return static_cast<uint8_t>(ax) != clockRefused;
}

bool setSystemTime(SystemTime time) {
  constexpr uint8_t hundredths = 0;
  uint16_t ax;
  asm volatile("movb %[function], %%ah\n\tint $0x21"
               : "=a"(ax)
               : [function] "i"(dosSetTime), "c"(highLow(time.hour, time.minute)),
                 "d"(highLow(time.second, hundredths)));
  return static_cast<uint8_t>(ax) != clockRefused;
}

void terminate(uint8_t exitCode) {
  asm volatile("movw %w[ax], %%ax\n\tint $0x21" : : [ax] "ri"(withAh(dosTerminate, exitCode)));
  __builtin_unreachable();
}

void setCursor(ScreenPos position) {
  uint16_t ax;  // some video BIOSes change AX here
  asm volatile(
      "movw %w[rowColumn], %%dx\n\tmovb %[function], %%ah\n\tint $0x10"
      : "=a"(ax)
      : [function] "i"(videoSetCursor),
        "b"(highLow(videoPage0, 0)), [rowColumn] "ri"(highLow(position.row, position.column))
      : "dx");
}

uint8_t peekKey() {
  uint16_t ax;
  bool none;
  asm volatile("movb %[function], %%ah\n\tint $0x16"
               : "=a"(ax), "=@ccz"(none)
               : [function] "i"(keyboardPeek));
  return none ? noKey : static_cast<uint8_t>(ax);
}

uint16_t readTicks() {
  uint16_t ax, cx, dx;
  asm volatile("movb %[function], %%ah\n\tint $0x1a"
               : "=a"(ax), "=c"(cx), "=d"(dx)
               : [function] "i"(timerReadTicks));
  return dx;
}

DiskResult diskReset(uint8_t drive) {
  uint16_t ax;
  bool failed;
  asm volatile("movb %[function], %%ah\n\tint $0x13"
               : "=a"(ax), "=@ccc"(failed)
               : [function] "i"(diskResetFunction), "d"(drive));
  return DiskResult{failed, static_cast<uint8_t>(ax >> 8)};
}

DiskResult diskRead(uint8_t drive, uint8_t cylinder, uint8_t head, uint8_t firstSector,
                    uint8_t sectorCount, uint8_t* buffer) {
  // CH = cylinder, CL = sector (a cylinder below 256 leaves CL's top bits clear), DH = head.
  uint16_t ax = withAh(diskReadFunction, sectorCount);
  bool failed;
  asm volatile("int $0x13"
               : "+a"(ax), "=@ccc"(failed)
               : "b"(buffer), "c"(highLow(cylinder, firstSector)), "d"(highLow(head, drive))
               : "memory");
  return DiskResult{failed, static_cast<uint8_t>(ax >> 8)};
}

uint8_t portIn(uint16_t port) {
  uint8_t value;
  asm volatile("inb %1, %0" : "=a"(value) : "Nd"(port));
  return value;
}

void portOut(uint16_t port, uint8_t value) {
  asm volatile("outb %0, %1" : : "a"(value), "Nd"(port));
}
