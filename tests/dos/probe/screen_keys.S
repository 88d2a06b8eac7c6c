// SCRNKEYS.COM KEYS: puts each character of KEYS in the BIOS keyboard buffer (INT 16h/05h),
// sets the date to 22/12/2026 (the date of the host's scenarios) and stays resident on
// INT 21h. When a later program asks DOS to discard the pending keys (function 0Ch), it first
// writes the text screen (B800:0000, 4,000 bytes) to SCREEN.BIN; it then types one more key,
// lets DOS discard the keys, appends "1" to the file if a key is still pending afterwards and
// "0" if none is, and types "3", so that a program back at its menu can leave. For the DOS
// tests in DOSBox: keys through the keyboard buffer, and the screen as the program left it.
  .code16
  .section .startup, "ax"
  .globl _start
_start:
  jmp install

dosVector:
  .word 0, 0
handle:
  .word 0
keyKept:
  .byte '0'
screenFile:
  .asciz "SCREEN.BIN"

// INT 21h as it was before this program, from inside the handler.
callDos:
  pushf
  lcall *%cs:dosVector
  ret

// AH = 05h, CL = the character: one more key in the BIOS keyboard buffer.
typeKey:
  movb $0x05, %ah
  xorb %ch, %ch
  int $0x16
  ret

dosHandler:
  cmpb $0x0C, %ah
  je flushKeys
  ljmp *%cs:dosVector
flushKeys:
  push %ds
  push %ax
  push %bx
  push %cx
  push %dx
  push %cs
  pop %ds
  movb $0x3C, %ah         // create SCREEN.BIN
  xorw %cx, %cx
  movw $screenFile, %dx
  call callDos
  movw %ax, handle
  movw %ax, %bx
  push %ds
  movw $0xB800, %ax       // write the screen to it
  movw %ax, %ds
  xorw %dx, %dx
  movw $4000, %cx
  movb $0x40, %ah
  call callDos
  pop %ds
  movb $'x', %cl          // a key typed just before the discard
  call typeKey
  pop %dx
  pop %cx
  pop %bx
  pop %ax
  push %ax
  push %bx
  push %cx
  push %dx
  call callDos            // the discard, as the program asked for it
  movb $0x01, %ah         // a key left pending?
  int $0x16
  jz noKeyKept
  movb $'1', keyKept
noKeyKept:
  movw handle, %bx
  movw $1, %cx
  movw $keyKept, %dx
  movb $0x40, %ah
  call callDos
  movb $0x3E, %ah         // close the file
  call callDos
  movb $'3', %cl
  call typeKey
  pop %dx
  pop %cx
  pop %bx
  pop %ax
  pop %ds
  iret

install:
  movb $0x2B, %ah         // DOS set date
  movw $2026, %cx
  movw $0x0C16, %dx       // December (DH), the 22nd (DL)
  int $0x21
  movw $0x81, %si         // the command tail: its length at 80h, its characters from 81h
  movb 0x80, %cl
  xorb %ch, %ch
  jcxz keysTyped
nextKey:
  lodsb
  cmpb $' ', %al
  je keyDone
  push %cx
  movb %al, %cl
  call typeKey
  pop %cx
keyDone:
  loop nextKey
keysTyped:
  movw $0x3521, %ax       // DOS get the INT 21h vector: ES:BX
  int $0x21
  movw %bx, dosVector
  movw %es, dosVector + 2
  movw $0x2521, %ax       // DOS set the INT 21h vector to DS:DX
  movw $dosHandler, %dx
  int $0x21
  movw $0x3100, %ax       // DOS keep the program resident: 1 KiB, the whole of it
  movw $0x40, %dx
  int $0x21
