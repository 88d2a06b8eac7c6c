/*
 * Catches the ProgramExit that unwinds out of programMain and returns its status; other exceptions
 * pass through.
 */
#include "realmode/host/apps/run_program.h"

#include "realmode/host/machine/program_exit.h"
#include "realmode/realmode.h"

int runProgram(Machine& machine) {
  installMachine(machine);
  try {
    programMain();
  } catch (const ProgramExit& exit) {
    return exit.status;
  }
  return 0;
}
