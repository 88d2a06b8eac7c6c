/*
 * Turns values read from the board, the program and the lab into lines of text, and works out the
 * terminal cell where each line starts. It draws nothing and keeps no state between calls.
 * panelLines builds two halves of panelHalfLines each, labPanelLines a list that may be empty, and
 * panelWithLab puts that list between the halves. placePanel never sees the text: it relies on
 * that same order and on being told the length of the lab's list.
 */
#include "realmode/host/frontends/board_panel.h"

#include <stdio.h>

#include "realmode/board_protocol.h"
#include "realmode/host/devices/simulated_board.h"
#include "realmode/host/devices/text_screen.h"
#include "realmode/host/text/board_words.h"
#include "realmode/host/text/message_text.h"
#include "realmode/host/text/translate.h"
#include "realmode/run_keys.h"

namespace {
constexpr int belowColumnWidth = TextScreen::columns / 2;
// With 13, the label fills columns 0 to 12, the lamp's blank cell is column 13, column 14 is a gap
// and the words start at column 15.
constexpr int lampOffset = 13;  // the lamps stand in one column

std::string padded(const std::string& label) { return fittedToColumns(label, lampOffset) + "  "; }

// Expects a label already translated, unlike roadLine, which looks its label up itself.
PanelLine lampLine(const std::string& label, Lamp lamp, const std::string& words) {
  return PanelLine{padded(label) + words, lampOffset, lamp};
}

PanelLine roadLine(const char* label, bool open) {
  return lampLine(_(label), open ? Lamp::open : Lamp::closed,
                  open ? C_("road", "open") : C_("road", "closed"));
}

// The order of the tests matters: drivenPort says something only once portWritten is set, and the
// second address is added only when the program drives a port other than the board's.
std::string portLine(const BoardReadout& board, const ProgramView& program) {
  if (!program.portWritten) return _("No port is driven yet.");
  const std::string driven = hexAddress(program.drivenPort);
  if (program.drivenPort == board.base) return formatted(_("Program drives %s."), driven.c_str());
  // The board's lamps keep their state.
  return formatted(_("Program drives %s, not %s"), driven.c_str(), hexAddress(board.base).c_str());
}

std::string runLine(const ProgramView& program) {
  if (program.running) return _("A run is going on.");
  return program.portWritten ? _("No run: lamps as last set.") : _("No run is going on.");
}

// A translation may be longer than the panel is wide.
void cutToPanelWidth(std::vector<PanelLine>& lines) {
  // Width is measured in screen columns, not bytes, since an accented letter takes several bytes
  // in UTF-8. The cut leaves lampColumn valid because lampOffset is less than panelWidth.
  for (PanelLine& line : lines)
    if (textColumns(line.text) > static_cast<size_t>(panelWidth))
      line.text = fittedToColumns(line.text, panelWidth);
}

struct RunKeyLine {
  uint8_t key;
  const char* functionKey;  // the same through the simulated board's sensor, "" for none
  const char* does;
};

// One panel line comes from each entry, so a new entry lengthens the second half, which must stay
// within panelHalfLines. The texts are only marked with N_ here and are translated when the lines
// are built.
const RunKeyLine runKeyLines[] = {
    {runKeys::vehicleLO, "F1", N_("vehicle on road LO")},
    {runKeys::vehicleNS, "F2", N_("vehicle on road NS")},
    {runKeys::quit, "", N_("end the run")},
};

const char* const menuLegend[] = {
    N_("Menu keys:"),
    N_(" 1 to 4  a menu's choice"),
    N_(" Enter   accept a date, time"),
    N_(" Backspace erase, Esc cancel"),
};

// What the letters and numbers of a run's picture mean: the lights' letters, the countdown
// beside them, the vehicles counted by each road, and the level in the header.
const char* const pictureLegend[] = {
    N_("A = open (aberto), F = closed"),
    N_("By the letters: seconds left"),
    N_("By each road: vehicles passed"),
};

// Level 0 stands for no level to report yet, so the line then explains the word instead of giving
// figures.
std::string levelLine(const ProgramView& program) {
  if (program.level == 0) return _("nivel: the greens' lengths");
  // TRANSLATORS: "nivel" as the program's header writes it; the level, road LO's and road
  // NS's green in seconds.
  return formatted(_("nivel %d: green LO %d, NS %d s"), program.level,
                   program.greenSeconds[trafficLO], program.greenSeconds[trafficNS]);
}

// The function keys reach the simulated board's sensors, which the program reads only while it
// drives the board's port.
void addRunKeys(std::vector<PanelLine>& lines, bool functionKeys) {
  lines.push_back(PanelLine{_("Run keys (lower case only):")});
  for (const RunKeyLine& k : runKeyLines) {
    std::string keys = std::string(1, static_cast<char>(k.key));
    if (functionKeys && *k.functionKey != 0) keys += std::string(", ") + k.functionKey;
    // Pads the keys to seven columns so that the descriptions line up: a lone key gets six blanks,
    // a key with ", F1" is five characters and gets two. Keys longer than seven characters would
    // make the unsigned subtraction wrap round, so a function key's name may have at most four.
    lines.push_back(PanelLine{" " + keys + std::string(7 - keys.size(), ' ') + _(k.does)});
  }
}
}  // namespace

// An empty device name means the simulated board; it changes the title and is also one of the two
// conditions for offering the function keys.
std::vector<PanelLine> panelLines(const BoardReadout& board, const ProgramView& program) {
  const std::string base = hexAddress(board.base);
  std::string title = board.device.empty()
                          ? formatted(_("Board at %s (simulated)"), base.c_str())
                          : formatted(_("Board at %s: %s"), base.c_str(), board.device.c_str());

  bool infraction = (board.data & board::lampInfraction) != 0;
  // Brings the sensor lines down to bit 0, so the number shown is the one sensorMeaning is asked
  // about.
  uint8_t sensors = static_cast<uint8_t>(board.status >> board::sensorShift);
  // These eight entries are the whole first half. panelWithLab inserts after panelHalfLines
  // entries, so a line added or removed here would shift the lab's figures into the wrong half.
  std::vector<PanelLine> lines = {
      PanelLine{title},
      roadLine(N_(" Road NS"), (board.data & board::lampNSOpen) != 0),
      roadLine(N_(" Road LO"), (board.data & board::lampLOOpen) != 0),
      lampLine(_(" Infraction"), infraction ? Lamp::infractionOn : Lamp::infractionOff,
               infraction ? C_("lamp", "on") : C_("lamp", "off")),
      PanelLine{formatted(_(" Data %sh  Status %sh"), hexByte(board.data).c_str(),
                          hexByte(board.status).c_str())},
      PanelLine{formatted(_(" Sensors %d: %s"), sensors, _(sensorMeaning(sensors).c_str()))},
      PanelLine{portLine(board, program)},
      PanelLine{runLine(program)},
  };
  // A run fills the second half exactly: a heading, three keys, three legend lines and the level
  // make eight. The menus' legend has only four lines.
  if (program.running) {
    bool drivesBoard = program.drivenPort == board.base;
    addRunKeys(lines, board.device.empty() && drivesBoard);
    for (const char* text : pictureLegend) lines.push_back(PanelLine{_(text)});
    lines.push_back(PanelLine{levelLine(program)});
  } else {
    for (const char* text : menuLegend) lines.push_back(PanelLine{_(text)});
  }
  cutToPanelWidth(lines);
  // Adds empty lines up to the fixed count, four of them when no run is going on, so that drawing
  // them wipes what a run's longer half left behind. Lines beyond the count would be dropped.
  lines.resize(panelLineCount);
  return lines;
}

// Gives no lines at real time without traffic, and at most four: one for the speed and three for
// the traffic. The caller must lay the panel out with this same count.
std::vector<PanelLine> labPanelLines(const LabReadout& lab) {
  std::vector<PanelLine> lines;
  if (lab.speed != 1) lines.push_back(PanelLine{formatted(_("Clock %dx real time"), lab.speed)});
  if (lab.traffic) {
    lines.push_back(
        PanelLine{formatted(_("Vehicles/min  LO %g  NS %g"), lab.vehiclesPerMinute[trafficLO],
                            lab.vehiclesPerMinute[trafficNS])});
    lines.push_back(PanelLine{formatted(_(" Waiting      LO %zu  NS %zu"), lab.waiting[trafficLO],
                                        lab.waiting[trafficNS])});
    lines.push_back(
        PanelLine{formatted(_(" Seed %llu"), static_cast<unsigned long long>(lab.seed))});
  }
  cutToPanelWidth(lines);
  return lines;
}

std::vector<PanelLine> panelWithLab(std::vector<PanelLine> panel, std::vector<PanelLine> lab) {
  // The panel must hold at least panelHalfLines lines, or the insertion point would lie past its
  // end.
  panel.insert(panel.begin() + panelHalfLines, lab.begin(), lab.end());
  return panel;
}

// Tries beside first, then below. Without lab lines, beside needs 112 columns (80 + 2 + 30) and 16
// rows, and below needs 34 rows (26 + 8). Each lab line adds one row to both.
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
    placement.hint = formatted(_("Board panel: make the terminal %d columns wide or %d rows high"),
                               besideColumn + panelWidth, belowRow + firstColumnLines);
    // The hint goes on the row just under the screen, so a terminal of exactly 25 rows has no
    // place for it and hintRow stays -1.
    if (terminalRows > TextScreen::rows) placement.hintRow = TextScreen::rows;
  }
  return placement;
}
