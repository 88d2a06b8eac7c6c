// Entry of every .COM: DOS loads the image at offset 100h with CS = DS = ES = SS and SP near
// the top of the segment. The compiled code needs a 386, so the processor is tested first,
// with 8086 instructions only: FLAGS is written with bits 12-14 set and bit 15 clear, and read
// back. An 8086 or 80186 keeps bits 12-15 set, a 286 in real mode keeps them clear; only a 386
// or later gives back what was written. On an older processor the program says so on standard
// error and ends with exit code 1 (through endWithMessage, which realmode/dos uses too). Then, as compiled code addresses the stack through ESP, the
// upper half of ESP is cleared; .bss is zeroed and the program runs. A program that returns
// goes where the zero word that DOS puts on a .COM's stack points, to the INT 20h at offset 0
// of its program segment prefix, and ends with exit code 0.
  .code16
  .section .startup, "ax"
  .globl _start
_start:
  cld
  pushf                   // the flags as DOS gave them, back after the test
  movw $0x7000, %ax
  pushw %ax
  popf
  pushf
  popw %ax
  popf
  andb $0xF0, %ah         // bits 12-15
  cmpb $0x70, %ah
  jne olderProcessor

  movzwl %sp, %esp
  movw $__bss_start, %di
  movw $__bss_bytes, %cx
  xorb %al, %al
  rep stosb
  jmp _Z11programMainv    // its 16-bit return (near_calls/as) takes DOS's zero word to INT 20h

olderProcessor:
  movw $processorMessageEnd - processorMessage, %cx
  movw $processorMessage, %dx
  .globl endWithMessage   // also realmode/dos's end at the end of redirected input
endWithMessage:           // the CX bytes at DX on standard error, then exit code 1
  movb $0x40, %ah         // DOS write to a handle
  movw $2, %bx            // standard error
  int $0x21
  movw $0x4C01, %ax       // DOS terminate, exit code 1
  int $0x21
processorMessage:
  .ascii "Requires a 386 or later processor.\r\n"
processorMessageEnd:
