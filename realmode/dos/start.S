// Entry of every .COM: DOS loads the image at offset 100h with CS = DS = ES = SS and SP near
// the top of the segment. The compiled code needs a 386, so the processor is tested first,
// with 8086 instructions only: an 8086 or 80186 keeps FLAGS bits 12-15 set, a 286 in real
// mode keeps them clear, a 386 lets a program change them. On an older processor the program
// says so on standard error and ends with exit code 1. Then, as compiled code addresses the
// stack through ESP, the upper half of ESP is cleared; .bss is zeroed and the program runs. A
// program that returns ends with exit code 0.
  .code16
  .section .startup, "ax"
  .globl _start
_start:
  cld
  pushf                   // the flags as DOS gave them, back after the test
  pushf
  popw %ax
  andw $0x0FFF, %ax       // bits 12-15 cleared...
  pushw %ax
  popf
  pushf
  popw %ax
  andw $0xF000, %ax
  cmpw $0xF000, %ax       // ...but all set: an 8086 or 80186
  je olderProcessor
  movw $0xF000, %ax       // bits 12-15 set...
  pushw %ax
  popf
  pushf
  popw %ax
  popf
  testw $0xF000, %ax      // ...but all clear: a 286
  jz olderProcessor

  movzwl %sp, %esp
  movw $__bss_start, %di
  movw $__bss_end, %cx
  subw %di, %cx
  xorb %al, %al
  rep stosb
  calll _Z11programMainv
  movw $0x4C00, %ax       // DOS terminate, exit code 0
  int $0x21

olderProcessor:
  movb $0x40, %ah         // DOS write to a handle
  movw $2, %bx            // standard error
  movw $processorMessageEnd - processorMessage, %cx
  movw $processorMessage, %dx
  int $0x21
  movw $0x4C01, %ax       // DOS terminate, exit code 1
  int $0x21
processorMessage:
  .ascii "Requires a 386 or later processor.\r\n"
processorMessageEnd:
