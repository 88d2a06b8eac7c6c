// Kept apart from the rest of the front end: <term.h> defines macros such as `columns`.
#include "realmode/host/frontends/terminal_capability.h"

#include <curses.h>
#include <term.h>

bool terminalCanPlaceCursor(const char* termName, int fd) {
  int status = 0;
  if (setupterm(termName, fd, &status) != OK) return false;
  const char* cursorAddress = tigetstr("cup");
  bool canPlace = cursorAddress != nullptr && cursorAddress != reinterpret_cast<const char*>(-1);
  del_curterm(cur_term);
  return canPlace;
}
