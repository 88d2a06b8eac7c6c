#include "realmode/host/frontends/board_panel.h"

#include <stdio.h>

#include "realmode/board_protocol.h"
#include "realmode/host/devices/simulated_board.h"
#include "realmode/host/devices/text_screen.h"
#include "realmode/host/text/board_words.h"
#include "realmode/run_keys.h"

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

// The words of a sentence in lines of at most panelWidth characters.
void addWrapped(std::vector<PanelLine>& lines, const std::string& sentence) {
  std::string line;
  for (size_t at = 0; at < sentence.size();) {
    size_t end = sentence.find(' ', at);
    if (end == std::string::npos) end = sentence.size();
    std::string word = sentence.substr(at, end - at);
    if (!line.empty() && line.size() + 1 + word.size() > static_cast<size_t>(panelWidth)) {
      lines.push_back(PanelLine{line});
      line.clear();
    }
    line += (line.empty() ? "" : " ") + word;
    at = end + 1;
  }
  if (!line.empty()) lines.push_back(PanelLine{line});
}

std::string portSentence(const BoardReadout& board, const ProgramView& program) {
  if (!program.portWritten) return "No port is driven yet.";
  std::string drives = "The program drives " + hexAddress(program.drivenPort);
  if (program.drivenPort == board.base) return drives + ".";
  return drives + "; the board is at " + hexAddress(board.base) + ": its lamps are not driven.";
}

std::string runSentence(const ProgramView& program) {
  if (program.running) return "A run is going on.";
  return program.portWritten ? "No run is going on; the lamps keep their last state."
                             : "No run is going on.";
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

const char* const runLegend[] = {"A = aberto (open)", "F = fechado (closed)"};
const char* const menuLegend[] = {
    "Menu keys:",
    " 1 to 4  a menu's choice",
    " Enter   accept a date, time",
    " Backspace erase, Esc cancel",
};

void addRunKeys(std::vector<PanelLine>& lines, bool simulated) {
  lines.push_back(PanelLine{"Run keys (lower case only):"});
  for (const RunKeyLine& k : runKeyLines) {
    std::string keys = std::string(1, static_cast<char>(k.key));
    if (simulated && *k.functionKey != 0) keys += std::string(", ") + k.functionKey;
    lines.push_back(PanelLine{" " + keys + std::string(7 - keys.size(), ' ') + k.does});
  }
  for (const char* text : runLegend) lines.push_back(PanelLine{text});
}
}  // namespace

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
  };
  addWrapped(lines, portSentence(board, program));
  addWrapped(lines, runSentence(program));
  if (program.running) {
    addRunKeys(lines, board.device.empty());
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
