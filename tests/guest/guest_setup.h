// The guest machine both groups of guest tests boot: Debian's kernel with the initramfs the
// fixture test made, an LPT1 at 378h (its output to nowhere) and a 1.44 MB drive A:, empty.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "realmode/host/testing/guest_machine.h"

inline GuestSetup guestSetup() {
  return GuestSetup{
      QEMU_SYSTEM_X86,
      GUEST_DIR "/kernel/vmlinuz",
      GUEST_DIR "/initramfs",
      {"-chardev", "null,id=lpt1", "-device", "isa-parallel,chardev=lpt1,iobase=0x378,irq=7",
       "-drive", "if=floppy,index=0", "-global", "isa-fdc.fallback=144"}};
}

// Boots guest for a test suite; a failure is named with the reason and the console's end.
inline void bootGuest(GuestMachine& guest, bool& booted) {
  std::string error;
  booted = guest.boot(guestSetup(), error);
  if (booted)
    std::printf("guest machine: booted in %.2f s\n", guest.bootTime().count() / 1000.0);
  else
    ADD_FAILURE() << "guest machine: " << error;
}

// A command's answer, for a failure message.
inline std::string described(const GuestAnswer& answer) {
  if (!answer.answered) return "no answer from the guest";
  return "status " + std::to_string(answer.status) + ", stdout:\n" + answer.out + "stderr:\n" +
         answer.err;
}
