// The DOS and BIOS services that a .COM program built on realmode/dos calls, answered as DOS
// and the BIOS answer them, by the operations of realmode.h on the installed host machine: the
// screen with its console rules, the key queue, the PC clock and drive A:. A service that is
// one of those operations takes its virtual time; the two that realmode/dos asks for inside an
// operation (whether standard input is a device, where the cursor stands) take none, so that a
// .COM file and the host program make their calls at the same instants. A TAB written
// through DOS is refused: DOS would place it by a count of its own, not by the cursor.
#pragma once

#include <stdint.h>

#include <span>
#include <stdexcept>

struct ServiceRegisters {
  uint16_t ax, bx, cx, dx;
  uint16_t ds, es;
  bool carry;
  bool zero;
};

// A service that realmode/dos never calls, or a call that DOS would not take as made.
class UnansweredService : public std::runtime_error {
  using std::runtime_error::runtime_error;
};

// Answers INT number with the registers as the program left them. memory is the whole
// real-mode address space, where texts and buffers are found from segment and offset.
void answerInterrupt(uint8_t number, ServiceRegisters& registers, std::span<uint8_t> memory);
