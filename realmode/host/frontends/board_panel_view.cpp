/*
 * Draws the panel's lines where placePanel puts them and keeps a copy of them, so that the next
 * draw sends only the differences. layOut or leaveOut has to run first, and again whenever the
 * terminal or the number of lab lines changes, because draw trusts the stored placement and does
 * nothing while no panel is shown.
 */
#include "realmode/host/frontends/board_panel_view.h"

#include "realmode/host/text/message_text.h"

namespace {
constexpr wchar_t lampLit = 0x25CF;    // ●
constexpr wchar_t lampUnlit = 0x25CB;  // ○
constexpr wchar_t lampLitStandIn = '*';
constexpr wchar_t lampUnlitStandIn = 'o';

struct LampLook {
  Lamp lamp;
  Mark mark;
};

// Lamp::none has no entry, so a line without a lamp matches nothing and its lampColumn of -1 is
// never used.
const LampLook lampLooks[] = {
    {Lamp::open, {lampLit, lampLitStandIn, Mark::green, Mark::bold}},
    {Lamp::closed, {lampLit, lampLitStandIn, Mark::red, Mark::dim}},
    {Lamp::infractionOn, {lampLit, lampLitStandIn, Mark::yellow, Mark::boldBlinking}},
    {Lamp::infractionOff, {lampUnlit, lampUnlitStandIn, Mark::noColour, Mark::normal}},
};
}  // namespace

void BoardPanelView::layOut(TerminalScreen& screen, int labLineCount) {
  drawnValid_ = false;
  placement_ = placePanel(screen.rows(), screen.columns(), labLineCount);
  if (!placement_.shown && placement_.hintRow >= 0)
    screen.drawText(placement_.hintRow, 0, placement_.hint, screen.columns());
}

void BoardPanelView::leaveOut() {
  drawnValid_ = false;
  placement_ = PanelPlacement{};
}

bool BoardPanelView::draw(TerminalScreen& screen, const PanelReadout& readout) {
  if (!placement_.shown) return false;
  std::vector<PanelLine> lines =
      panelWithLab(panelLines(readout.board, readout.program), labPanelLines(readout.lab));
  if (drawnValid_ && lines == drawn_) return false;
  for (size_t i = 0; i < lines.size() && i < placement_.lineAt.size(); ++i) {
    // A line is compared whole, lamp included, so a lamp that changes redraws its line even if the
    // words stay the same.
    if (drawnValid_ && i < drawn_.size() && lines[i] == drawn_[i]) continue;
    auto [row, column] = placement_.lineAt[i];
    // Padding to the full width overwrites the tail of a longer line drawn there before.
    const std::string text = fittedToColumns(lines[i].text, panelWidth);
    screen.drawText(row, column, text, static_cast<int>(text.size()));
    // The mark must follow the text, whose blank in the lamp's cell would otherwise cover it.
    for (const LampLook& look : lampLooks)
      if (look.lamp == lines[i].lamp) screen.drawMark(row, column + lines[i].lampColumn, look.mark);
  }
  drawn_ = std::move(lines);
  drawnValid_ = true;
  return true;
}
