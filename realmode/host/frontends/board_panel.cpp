#include "realmode/host/frontends/board_panel.h"

#include <stdio.h>

#include "crossing/crossing_state.h"
#include "realmode/board_protocol.h"
#include "realmode/host/devices/simulated_board.h"
#include "realmode/host/devices/text_screen.h"
#include "realmode/host/text/board_words.h"
#include "realmode/run_keys.h"

namespace {
constexpr int belowColumnWidth = TextScreen::columns / 2;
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

std::string portLine(const BoardReadout& board, const ProgramView& program) {
  if (!program.portWritten) return "No port is driven yet.";
  std::string drives = "Program drives " + hexAddress(program.drivenPort);
  if (program.drivenPort == board.base) return drives + ".";
  return drives + ", not " + hexAddress(board.base);  // the board's lamps keep their state
}

std::string runLine(const ProgramView& program) {
  if (program.running) return "A run is going on.";
  return program.portWritten ? "No run: lamps as last set." : "No run is going on.";
}

struct RunKeyLine {
  uint8_t key;
  const char* functionKey;  // the same through the simulated board's sensor, "" for none
  const char* does;
};

const RunKeyLine runKeyLines[] = {
    {runKeys::vehicleLO, "F1", "vehicle on road LO"},
    {runKeys::vehicleNS, "F2", "vehicle on road NS"},
    {runKeys::quit, "", "end the run"},
};

const char* const menuLegend[] = {
    "Menu keys:",
    " 1 to 4  a menu's choice",
    " Enter   accept a date, time",
    " Backspace erase, Esc cancel",
};

// What the letters and numbers of a run's picture mean: the lights' letters, the countdown
// beside them, the vehicles counted by each road, and the level in the header.
const char* const pictureLegend[] = {
    "A = open (aberto), F = closed",
    "By the letters: seconds left",
    "By each road: vehicles passed",
};

std::string levelLine(uint8_t level) {
  if (level < 1 || level > policyLevels) return "nivel: the greens' lengths";
  char text[64];
  snprintf(text, sizeof text, "nivel %d: green LO %d, NS %d s", level, greenSeconds(level, roadLO),
           greenSeconds(level, roadNS));
  return text;
}

// The function keys reach the simulated board's sensors, which the program reads only while it
// drives the board's port.
void addRunKeys(std::vector<PanelLine>& lines, bool functionKeys) {
  lines.push_back(PanelLine{"Run keys (lower case only):"});
  for (const RunKeyLine& k : runKeyLines) {
    std::string keys = std::string(1, static_cast<char>(k.key));
    if (functionKeys && *k.functionKey != 0) keys += std::string(", ") + k.functionKey;
    lines.push_back(PanelLine{" " + keys + std::string(7 - keys.size(), ' ') + k.does});
  }
}
}  // namespace

uint8_t levelOnScreen(const TextScreen& screen) {
  uint8_t shown = screen.cell(levelPos.row, levelPos.column);
  return shown >= '1' && shown < '1' + policyLevels ? static_cast<uint8_t>(shown - '0') : 0;
}

std::vector<PanelLine> panelLines(const BoardReadout& board, const ProgramView& program) {
  std::string title = "Board at " + hexAddress(board.base);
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
      PanelLine{portLine(board, program)},
      PanelLine{runLine(program)},
  };
  if (program.running) {
    bool drivesBoard = program.drivenPort == board.base;
    addRunKeys(lines, board.device.empty() && drivesBoard);
    for (const char* text : pictureLegend) lines.push_back(PanelLine{text});
    lines.push_back(PanelLine{levelLine(program.level)});
  } else {
    for (const char* text : menuLegend) lines.push_back(PanelLine{text});
  }
  lines.resize(panelLineCount);
  return lines;
}

std::vector<PanelLine> labPanelLines(const LabReadout& lab) {
  std::vector<PanelLine> lines;
  char text[64];
  if (lab.speed != 1) {
    snprintf(text, sizeof text, "Clock %dx real time", lab.speed);
    lines.push_back(PanelLine{text});
  }
  if (lab.traffic) {
    snprintf(text, sizeof text, "Vehicles/min  LO %g  NS %g", lab.vehiclesPerMinute[0],
             lab.vehiclesPerMinute[1]);
    lines.push_back(PanelLine{text});
    snprintf(text, sizeof text, " Waiting      LO %zu  NS %zu", lab.waiting[0], lab.waiting[1]);
    lines.push_back(PanelLine{text});
    snprintf(text, sizeof text, " Seed %llu", static_cast<unsigned long long>(lab.seed));
    lines.push_back(PanelLine{text});
  }
  for (PanelLine& line : lines)
    if (line.text.size() > static_cast<size_t>(panelWidth)) line.text.resize(panelWidth);
  return lines;
}

std::vector<PanelLine> panelWithLab(std::vector<PanelLine> panel, std::vector<PanelLine> lab) {
  panel.insert(panel.begin() + panelHalfLines, lab.begin(), lab.end());
  return panel;
}

PanelPlacement placePanel(int terminalRows, int terminalColumns, int labLineCount) {
  PanelPlacement placement;
  int besideColumn = TextScreen::columns + panelGap;
  int belowRow = TextScreen::rows + panelGap - 1;  // one blank row under the screen
  int firstColumnLines = panelHalfLines + labLineCount;
  int lineCount = firstColumnLines + panelHalfLines;
  if (terminalColumns >= besideColumn + panelWidth && terminalRows >= lineCount) {
    placement.shown = true;
    for (int i = 0; i < lineCount; ++i) placement.lineAt.push_back({i, besideColumn});
  } else if (terminalRows >= belowRow + firstColumnLines) {
    placement.shown = true;
    for (int i = 0; i < lineCount; ++i)
      placement.lineAt.push_back(
          i < firstColumnLines ? std::make_pair(belowRow + i, 0)
                               : std::make_pair(belowRow + i - firstColumnLines, belowColumnWidth));
  } else {
    placement.hint = "Board panel: make the terminal " + std::to_string(besideColumn + panelWidth) +
                     " columns wide or " + std::to_string(belowRow + firstColumnLines) +
                     " rows high";
    if (terminalRows > TextScreen::rows) placement.hintRow = TextScreen::rows;
  }
  return placement;
}
