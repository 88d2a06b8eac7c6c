// Entry of every .COM: DOS loads the image at offset 100h with CS = DS = ES = SS and SP near
// the top of the segment. Compiled code addresses the stack through ESP, so its upper half is
// cleared first; then .bss is zeroed and the program runs. A program that returns ends with
// exit code 0.
  .code16
  .section .startup, "ax"
  .globl _start
_start:
  cld
  movzwl %sp, %esp
  movw $__bss_start, %di
  movw $__bss_end, %cx
  subw %di, %cx
  xorb %al, %al
  rep stosb
  calll _Z11programMainv
  movw $0x4C00, %ax       // DOS terminate, exit code 0
  int $0x21
