// How the front ends of the executables end the program: exitProgram throws this, so that the
// program's frames unwind and main (through runProgram) closes the terminal, the trace and the
// devices and writes out what is left before it returns the status.
#pragma once

#include <stdint.h>

struct ProgramExit {
  int status;
};
