// Whether a terminal can show the 80x25 screen: it must be able to place its cursor. A dumb
// terminal (or no known terminal type at all) gets the console text as a stream instead.
#pragma once

// termName null: the one of $TERM. fd: the terminal's output.
bool terminalCanPlaceCursor(const char* termName, int fd);
