// crossing as the lab runs it and the panel reads it, from the program itself: the program to
// run, its levels' greens and start level, and the policy level that its screen shows.
#pragma once

#include "realmode/host/devices/text_screen.h"
#include "realmode/host/lab/lab_program.h"

// The policy level that crossing shows in a run's header, 0 when the screen shows none: for
// the observer's tally of the phases by level, and for the panel.
int levelOnScreen(const TextScreen& screen);

LabProgram crossingLabProgram();
