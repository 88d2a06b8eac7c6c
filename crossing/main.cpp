#include "crossing/crossing_state.h"
#include "crossing/infraction_stamp.h"
#include "crossing/menus.h"
#include "crossing/sensing.h"
#include "realmode/realmode.h"

// One process may run the program many times, so every piece of state starts afresh here.
// The dialogue only loops: runs and menu rounds never grow the stack.
void programMain() {
  resetCrossingState();
  resetStampFields();
  quitTaken = false;
  for (;;) {
    showBanner();
    mainMenu();
  }
}
