// Runs the program on a machine until it ends, in each executable's main.
#pragma once

#include "realmode/host/machine/machine.h"

// Installs machine and runs programMain; the exit status that the front end ended it with
// (program_exit.h), or 0 when programMain returns.
int runProgram(Machine& machine);
