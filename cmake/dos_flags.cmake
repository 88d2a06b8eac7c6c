# The compiler flags of every 16-bit object: the toolchain file builds the .COM programs with
# them, and the host build's compile checks compile each program source with them too.
# -mregparm=3 (arguments in registers) is safe because every object of a .COM has it; with the
# frame pointer left out it makes the programs a tenth smaller. The assembler in
# realmode/dos/near_calls makes every call and return 16 bits wide (a .COM is one segment),
# another twentieth; it refuses a function that reaches arguments on the stack, by its
# "ret $N" (which -mrtd gives it; with -mregparm=3, -mrtd changes no other function) or by an
# address in the caller's frame, which the call-frame notes of -fasynchronous-unwind-tables
# tell (it leaves the notes out of the object).
set(DOS_COMPILE_FLAGS
    -m16 -march=i386 -ffreestanding -fno-exceptions -fno-rtti -fno-pic
    -fasynchronous-unwind-tables -fno-threadsafe-statics -nostdlib
    -ffunction-sections -fdata-sections -fomit-frame-pointer -mregparm=3 -mrtd
    -B${CMAKE_CURRENT_LIST_DIR}/../realmode/dos/near_calls/)
# The .COM programs are built for size, each flag measured on the two programs: link-time
# optimisation (with data aligned only as the ABI asks) takes a fifth off; a 4-byte stack
# alignment, no inlining of small functions and no caller-saved registers kept across calls a
# few dozen bytes more (every instruction of -m16 code carries a size prefix, so a call often
# costs less than the body it would copy). g++'s code for processors that stall on partial
# registers (one feature of its Pentium Pro tuning, alone) comes out shorter here: about 30
# bytes less in CROSSING.COM, 20 in BOOTDUMP.COM.
set(DOS_SIZE_FLAGS
    -Os -flto -malign-data=abi -mpreferred-stack-boundary=2 -fno-inline-small-functions
    -fno-caller-saves -mtune-ctrl=partial_reg_stall)
