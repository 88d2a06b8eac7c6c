// A table of figures for a terminal's lines: the rows' labels at the left, then columns of
// cells, each right-aligned in as many columns as its block's widest cell and two blanks. When
// the columns do not fit in a line they go in blocks one under another, a blank line between,
// each block under its own corner heading and with the same rows' labels.
#pragma once

#include <stddef.h>

#include <string>
#include <vector>

struct TableColumn {
  std::string heading;
  std::vector<std::string> cells;  // one a row
};

// Columns that start a block of their own, under a corner heading of their own.
struct ColumnGroup {
  std::string corner;  // over the rows' labels
  std::vector<TableColumn> columns;
};

// Each line at most lineColumns wide but where a single column is wider than that.
std::string columnBlocks(const std::vector<std::string>& rowLabels,
                         const std::vector<ColumnGroup>& groups, size_t lineColumns);
