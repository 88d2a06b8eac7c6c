// The board panel beside or below the 80x25 screen: the parallel-port board as a person would
// look at it (each road's lamp, the infraction lamp, the data and status bytes, the sensor
// lines), which port the program drives and whether a run is going on; then the keys, a run's
// (with the function keys that put a vehicle on the simulated sensor the program reads) or the
// menus', and in a run what the picture's letters and numbers mean. This part decides what the
// panel says and where it goes; a front end draws it.
#pragma once

#include <stddef.h>
#include <stdint.h>

#include <string>
#include <vector>

#include "realmode/host/devices/text_screen.h"
#include "realmode/host/machine/panel_feed.h"

constexpr int panelWidth = 30;
// Two halves of fixed length whatever they say, so that the panel's place stays put: the board
// and the program; the keys and the picture. Below the screen they are its two columns.
constexpr int panelHalfLines = 8;
constexpr int panelLineCount = 2 * panelHalfLines;
constexpr int panelGap = 2;  // blank columns or rows between the screen and the panel

enum class Lamp { none, open, closed, infractionOn, infractionOff };

struct PanelLine {
  std::string text;     // plain text; the lamp's cell holds a blank
  int lampColumn = -1;  // where the lamp goes within the line, -1 for none
  Lamp lamp = Lamp::none;
  bool operator==(const PanelLine& other) const = default;
};

// Always panelLineCount lines, none wider than panelWidth: the board and the program's half,
// then the keys and the picture's.
std::vector<PanelLine> panelLines(const BoardReadout& board, const ProgramView& program);

std::vector<PanelLine> labPanelLines(const LabReadout& lab);

// The lines in the order that placePanel places them: the board and the program, the lab's
// figures under them, then the keys and the picture.
std::vector<PanelLine> panelWithLab(std::vector<PanelLine> panel, std::vector<PanelLine> lab);

struct PanelPlacement {
  bool shown = false;
  std::vector<std::pair<int, int>> lineAt;  // row and column of each line, when shown
  std::string hint;                         // when not shown: how large the terminal must be
  int hintRow = -1;                         // -1: no room even for the hint
};

// Where the lines of panelWithLab go on a terminal of this size, the screen taking rows 0 to 24
// and columns 0 to 79: beside it, else below it in two columns (the board, the program and the
// lab in the first, the keys and the picture whole in the second), else a one-line hint.
PanelPlacement placePanel(int terminalRows, int terminalColumns, int labLineCount);
