// The terminal front end's board-panel view: where the panel goes on the terminal (or the hint
// of the size it needs), its lines drawn through the screen view, only those that changed, and
// its lamps as coloured marks. What the lines say is board_panel's; the board's registers, the
// program's view and the lab's figures come in as values.
#pragma once

#include <string>
#include <vector>

#include "realmode/host/frontends/board_panel.h"
#include "realmode/host/frontends/terminal_screen.h"

class BoardPanelView {
 public:
  // Places the panel with this many lines of the lab on the terminal as it is now, or draws
  // the hint when it does not fit; forgets what was drawn.
  void layOut(TerminalScreen& screen, int labLineCount);
  // No panel on this terminal (no board to show).
  void leaveOut();
  bool shown() const { return placement_.shown; }

  // Draws the lines that differ from those drawn last; true when it drew any.
  bool draw(TerminalScreen& screen, const PanelReadout& readout);

 private:
  PanelPlacement placement_;
  std::vector<PanelLine> drawn_;
  bool drawnValid_ = false;
};
