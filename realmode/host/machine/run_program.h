// Runs the program on a machine until it ends: in each executable's main and in a simulated run.
// Inline, so that programMain is the one of the program that the caller links.
#pragma once

#include "realmode/host/machine/machine.h"
#include "realmode/host/machine/program_exit.h"
#include "realmode/realmode.h"

// Installs machine and runs programMain; the exit status that the front end ended it with
// (program_exit.h), or 0 when programMain returns. Never inlined: the web page's build lets this
// function alone catch exceptions, by its name.
[[gnu::noinline]] inline int runProgram(Machine& machine) {
  installMachine(machine);
  try {
    programMain();
  } catch (const ProgramExit& exit) {
    return exit.status;
  }
  return 0;
}
