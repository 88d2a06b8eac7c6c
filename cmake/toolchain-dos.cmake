# 16-bit real-mode DOS with the system g++: -m16 code (32-bit instructions with size
# prefixes, so a 386 or later), freestanding, linked by realmode/dos into tiny-model .COM files.
set(CMAKE_SYSTEM_NAME Generic)
set(CMAKE_SYSTEM_PROCESSOR i386)

set(CMAKE_CXX_COMPILER g++)
set(CMAKE_ASM_COMPILER gcc)
# Nothing can be linked before the .COM link rule, so compiler checks build a static library.
set(CMAKE_TRY_COMPILE_TARGET_TYPE STATIC_LIBRARY)

# Every object of a .COM is built with these flags, so the register calling convention
# (-mregparm=3) is safe; with the frame pointer left out it makes the programs a tenth smaller.
# The rest is for size too, each measured on the two programs: link-time optimisation (and
# data aligned only as the ABI asks) drops a fifth; a 4-byte stack alignment, no inlining of
# small functions and no caller-saved registers kept across calls a few dozen bytes more (every
# instruction of -m16 code carries a size prefix, so a call often costs less than its body).
# Setting CMAKE_CXX_FLAGS yourself replaces them.
set(dos_flags
    "-m16 -march=i386 -ffreestanding -fno-exceptions -fno-rtti -fno-pic"
    " -fno-asynchronous-unwind-tables -fno-threadsafe-statics -nostdlib"
    " -ffunction-sections -fdata-sections -fomit-frame-pointer -mregparm=3"
    " -flto -malign-data=abi -mpreferred-stack-boundary=2 -fno-inline-small-functions"
    " -fno-caller-saves")
string(CONCAT dos_flags ${dos_flags})
set(CMAKE_CXX_FLAGS_INIT "${dos_flags}")
set(CMAKE_ASM_FLAGS_INIT "-m16")
set(CMAKE_CXX_FLAGS_MINSIZEREL_INIT "-Os")
set(CMAKE_EXE_LINKER_FLAGS_INIT "-nostdlib -static -no-pie -Wl,-m,elf_i386 -Wl,--gc-sections -flto -Os")
