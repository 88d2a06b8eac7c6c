#include "realmode/host/frontends/board_panel.h"

#include <stdio.h>

#include "realmode/board_protocol.h"
#include "realmode/host/devices/board_words.h"
#include "realmode/host/devices/simulated_board.h"
#include "realmode/host/devices/text_screen.h"

namespace {
constexpr int belowColumns = 2;
constexpr int belowColumnWidth = TextScreen::columns / belowColumns;
constexpr int lampOffset = 13;  // the lamps stand in one column

std::string padded(const std::string& label) {
  return label + std::string(lampOffset - label.size(), ' ') + "  ";
}

PanelLine lampLine(const std::string& label, Lamp lamp, const std::string& words) {
  return PanelLine{padded(label) + words, lampOffset, lamp};
}

PanelLine roadLine(const char* label, bool open) {
  return lampLine(label, open ? Lamp::open : Lamp::closed, open ? "open" : "closed");
}
}  // namespace

std::vector<PanelLine> panelLines(const BoardReadout& board) {
  char base[8];
  snprintf(base, sizeof base, "%Xh", board.base);
  std::string title = "Board at " + std::string(base);
  title += board.device.empty() ? " (simulated)" : ": " + board.device;
  if (title.size() > static_cast<size_t>(panelWidth)) title.resize(panelWidth);

  bool infraction = (board.data & board::lampInfraction) != 0;
  uint8_t sensors = static_cast<uint8_t>(board.status >> board::sensorShift);
  std::vector<PanelLine> lines = {
      PanelLine{title},
      roadLine(" Road NS", (board.data & board::lampNSOpen) != 0),
      roadLine(" Road LO", (board.data & board::lampLOOpen) != 0),
      lampLine(" Infraction", infraction ? Lamp::infractionOn : Lamp::infractionOff,
               infraction ? "on" : "off"),
      PanelLine{" Data " + hexByte(board.data) + "h  Status " + hexByte(board.status) + "h"},
      PanelLine{" Sensors " + std::to_string(sensors) + ": " + sensorMeaning(sensors)},
  };
  if (board.device.empty()) {
    lines.push_back(PanelLine{"F1  vehicle on road LO"});
    lines.push_back(PanelLine{"F2  vehicle on road NS"});
  }
  return lines;
}

PanelPlacement placePanel(int terminalRows, int terminalColumns, int lineCount) {
  PanelPlacement placement;
  int besideColumn = TextScreen::columns + panelGap;
  int belowRow = TextScreen::rows + panelGap - 1;  // one blank row under the screen
  int belowRows = (lineCount + belowColumns - 1) / belowColumns;
  if (terminalColumns >= besideColumn + panelWidth && terminalRows >= lineCount) {
    placement.shown = true;
    for (int i = 0; i < lineCount; ++i) placement.lineAt.push_back({i, besideColumn});
  } else if (terminalRows >= belowRow + belowRows) {
    placement.shown = true;
    for (int i = 0; i < lineCount; ++i)
      placement.lineAt.push_back({belowRow + i % belowRows, i / belowRows * belowColumnWidth});
  } else {
    placement.hint = "Board panel: make the terminal " + std::to_string(besideColumn + panelWidth) +
                     " columns wide or " + std::to_string(belowRow + belowRows) + " rows high";
    if (terminalRows > TextScreen::rows) placement.hintRow = TextScreen::rows;
  }
  return placement;
}
