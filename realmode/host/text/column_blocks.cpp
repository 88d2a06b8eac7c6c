/*
 * Lays a table out as text. For each group it takes as many columns as fit beside the labels,
 * writes the heading line and one line for each label, then starts the next block at the column
 * where it stopped.
 */
#include "realmode/host/text/column_blocks.h"

#include <algorithm>

#include "realmode/host/text/message_text.h"

namespace {
constexpr size_t columnGap = 2;

std::string rightAligned(const std::string& text, size_t width) {
  const size_t used = textColumns(text);
  // The sizes are unsigned, so width - used would wrap to a huge count for a text wider than the
  // column.
  return std::string(width > used ? width - used : 0, ' ') + text;
}

size_t columnWidth(const TableColumn& column) {
  size_t widest = textColumns(column.heading);
  for (const std::string& cell : column.cells) widest = std::max(widest, textColumns(cell));
  return widest + columnGap;
}
}  // namespace

std::string columnBlocks(const std::vector<std::string>& rowLabels,
                         const std::vector<ColumnGroup>& groups, size_t lineColumns) {
  // One label width serves every group, corner headings included, so that no label or corner is
  // cut.
  size_t labelWidth = 0;
  for (const std::string& label : rowLabels) labelWidth = std::max(labelWidth, textColumns(label));
  for (const ColumnGroup& group : groups)
    labelWidth = std::max(labelWidth, textColumns(group.corner));
  std::string out;
  for (const ColumnGroup& group : groups)
    for (size_t first = 0, end = 0; first < group.columns.size(); first = end) {
      // As many columns as fit, all as wide as the widest of them; one at least.
      size_t width = columnWidth(group.columns[first]);
      for (end = first + 1; end < group.columns.size(); ++end) {
        // A wide column widens the whole block: with labels of 10, two columns of 6 take 22, but a
        // third of 9 makes it 10 + 3 * 9 = 37.
        const size_t wider = std::max(width, columnWidth(group.columns[end]));
        if (labelWidth + wider * (end - first + 1) > lineColumns) break;
        width = wider;
      }
      if (!out.empty()) out += "\n";
      out += fittedToColumns(group.corner, labelWidth);
      for (size_t c = first; c < end; ++c) out += rightAligned(group.columns[c].heading, width);
      out += "\n";
      for (size_t row = 0; row < rowLabels.size(); ++row) {
        out += fittedToColumns(rowLabels[row], labelWidth);
        for (size_t c = first; c < end; ++c) {
          const std::vector<std::string>& cells = group.columns[c].cells;
          // A column short of cells is blank in the remaining rows.
          out += rightAligned(row < cells.size() ? cells[row] : "", width);
        }
        out += "\n";
      }
    }
  return out;
}
