// void writeText(const char* dollarText): DOS function 09h, with every TAB written as the
// blanks up to the next multiple of 8 from the BIOS cursor column. DOS itself reckons a TAB's
// stop from its own count of the characters written since the last carriage return, which a
// cursor move does not change. A text with a TAB is copied with its TABs expanded, the column
// followed through it by the console rules from the cursor's column at its start, and the copy
// goes to DOS in one call (more only when it outgrows the copy's buffer). In assembly, as
// compiled code would be twice the size. Called as g++ -m16 -mregparm=3 calls: the text's
// offset in EAX, the return address 16 bits wide (near_calls/as); EBX, ESI and EDI kept.
  .code16
  .section .text.writeText, "ax"
  .globl _Z9writeTextPKc
_Z9writeTextPKc:
  pushw %bx
  pushw %si
  pushw %di
  movw %ax, %dx           // DS:DX, the text as it is, for function 09h
  movw %ax, %si
findTab:
  lodsb
  cmpb $'$', %al
  je writeDx
  cmpb $'\t', %al
  jne findTab

  pushw %dx
  movb $0x03, %ah         // BIOS read the cursor of page 0: DL, its column
  xorb %bh, %bh
  int $0x10
  movb %dl, %bl           // BL: the column, through the text
  popw %si
  movw $expanded, %di
copy:
  cmpw $expanded + expandedBytes - 9, %di
  jb room
  call writeExpanded      // no room for a TAB's blanks and the '$': out with the copy so far
room:
  lodsb
  cmpb $'\t', %al
  je tab
  stosb
  cmpb $'$', %al
  je lastPart
  cmpb $'\b', %al
  je backspace
  cmpb $'\n', %al         // line feed and bell leave the column
  je copy
  cmpb $0x07, %al
  je copy
  cmpb $'\r', %al
  jne advance
  movb $-1, %bl           // carriage return: the column before the first, then the first
advance:
  call nextColumn
  jmp copy
backspace:
  testb %bl, %bl
  je copy
  decb %bl
  jmp copy
tab:
  movb $' ', %al
tabBlank:
  stosb
  call nextColumn
  testb $7, %bl
  jnz tabBlank
  jmp copy

// The column after a character put on the screen: the next one, from 79 the first of the
// next row.
nextColumn:
  incb %bl
  cmpb $80, %bl
  jb 1f
  movb $0, %bl
1:
  ret

// The copy so far, ended by its '$', through function 09h; the copy starts afresh.
writeExpanded:
  movb $'$', (%di)
  movw $expanded, %dx
  movb $0x09, %ah
  int $0x21
  movw $expanded, %di
  ret

lastPart:                 // the copy, its '$' stored
  movw $expanded, %dx
writeDx:
  movb $0x09, %ah
  int $0x21
  popw %di
  popw %si
  popw %bx
  retw

  .section .bss.writeText, "aw", @nobits
  .set expandedBytes, 128
expanded:
  .skip expandedBytes
