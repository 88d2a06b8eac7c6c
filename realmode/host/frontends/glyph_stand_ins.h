// How a code page 437 glyph is shown on a terminal whose character set lacks it: as a line or
// block of the terminal's own line-drawing set where one is alike, else as an ASCII character
// that stands in for it (é as e, █ as #), so that each glyph still takes one cell.
#pragma once

#include <stdint.h>

struct GlyphStandIn {
  char lineDrawing;  // the VT100 line-drawing letter ('x' a vertical line, ...), 0 for none
  char ascii;        // a printable ASCII character, for when there is no line-drawing set
};

GlyphStandIn glyphStandIn(uint8_t code);
