// How a host front end ends the program: exitProgram throws this, so that the program's
// frames unwind and main closes the terminal, the trace and the devices before it returns the
// status.
#pragma once

#include <stdint.h>

struct ProgramExit {
  int status;
};
