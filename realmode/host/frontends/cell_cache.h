// The cells of the 80x25 screen as last sent to the terminal, so that a refresh sends only
// the cells that changed since.
#pragma once

#include <stdint.h>
#include <string.h>

#include "realmode/host/devices/text_screen.h"

class CellCache {
 public:
  // Forgets what was sent: the next refresh sends every cell.
  void invalidate() { valid_ = false; }

  // Calls changed(row, column, code) for every cell of screen's rows from firstRow on (rowCount
  // of them) that differs from what was sent, then remembers those rows as sent. The rows
  // stay the same until the next invalidate.
  template <typename Changed>
  void update(const TextScreen& screen, Changed changed, int firstRow = 0,
              int rowCount = TextScreen::rows) {
    for (int row = firstRow; row < firstRow + rowCount; ++row) {
      const uint8_t* now = screen.row(row);
      uint8_t* sent = sent_[row];
      if (valid_ && memcmp(now, sent, TextScreen::columns) == 0) continue;
      for (int column = 0; column < TextScreen::columns; ++column)
        if (!valid_ || now[column] != sent[column]) changed(row, column, now[column]);
      memcpy(sent, now, TextScreen::columns);
    }
    valid_ = true;
  }

 private:
  bool valid_ = false;
  uint8_t sent_[TextScreen::rows][TextScreen::columns];
};
