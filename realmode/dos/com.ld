/* Tiny-model .COM image: one segment, code first at offset 100h (after the PSP), then
   constants and data; .bss follows the image in memory and is zeroed by the start-up stub.
   .bss starts a 4 KiB page of its own: an emulator that watches the pages of translated code
   for writes (DOSBox's dynamic core, the tests' 16-bit machine) would otherwise translate the
   code afresh at each write of a variable. It costs no byte of the file. */
OUTPUT_FORMAT(binary)
OUTPUT_ARCH(i386)
ENTRY(_start)

SECTIONS
{
  . = 0x100;
  .text : { KEEP(*(.startup)) *(.text .text.*) }
  .rodata : { *(.rodata .rodata.*) }
  .data : { *(.data .data.*) }
  .bss (NOLOAD) : ALIGN(0x1000) { __bss_start = .; *(.bss .bss.*) *(COMMON) __bss_end = .; }
  __bss_bytes = __bss_end - __bss_start;
  .init_array : { *(.init_array .init_array.* .ctors .ctors.*) }
  /DISCARD/ : { *(.comment) *(.note .note.*) *(.eh_frame .eh_frame_hdr) *(.fini_array*) }
}

ASSERT(SIZEOF(.init_array) == 0, "static constructors cannot run in a .COM program")
/* Image, .bss and at least 4 KiB of stack below SP = FFFEh in the one 64 KiB segment. */
ASSERT(__bss_end <= 0xF000, "the program does not fit in one 64 KiB segment")
