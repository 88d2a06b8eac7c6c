# 16-bit real-mode DOS with the system g++: -m16 code (32-bit instructions with size
# prefixes, so a 386 or later), freestanding, linked by realmode/dos into tiny-model .COM files.
set(CMAKE_SYSTEM_NAME Generic)
set(CMAKE_SYSTEM_PROCESSOR i386)

set(CMAKE_CXX_COMPILER g++)
set(CMAKE_ASM_COMPILER gcc)
# Nothing can be linked before the .COM link rule, so compiler checks build a static library.
set(CMAKE_TRY_COMPILE_TARGET_TYPE STATIC_LIBRARY)

# Setting CMAKE_CXX_FLAGS yourself replaces these.
include(${CMAKE_CURRENT_LIST_DIR}/dos_flags.cmake)
list(JOIN DOS_COMPILE_FLAGS " " CMAKE_CXX_FLAGS_INIT)
list(JOIN DOS_SIZE_FLAGS " " CMAKE_CXX_FLAGS_MINSIZEREL_INIT)
# The link compiles the whole program again (link-time optimisation), with the same flags.
list(JOIN DOS_SIZE_FLAGS " " CMAKE_EXE_LINKER_FLAGS_MINSIZEREL_INIT)
set(CMAKE_ASM_FLAGS_INIT "-m16")
set(CMAKE_EXE_LINKER_FLAGS_INIT "-nostdlib -static -no-pie -Wl,-m,elf_i386 -Wl,--gc-sections")
