#include "crossing/drawing.h"

#include "realmode/realmode.h"

namespace {
// Road NS runs down between the full blocks (0xDB) at columns 28 and 36; road LO runs across
// rows 13 and 14 between the half-block edges (0xDC) of rows 12 and 15. 0xB3 is the arrow's
// stem. "F", "TT" and "A" hold the places of the NS light, the countdown and the LO light.
const char topRoadLine[] =
    "\r\n\r\n\r\n                            "
    "\xDB"
    "       "
    "\xDB"
    "\r\n$";
const char roadLine[] =
    "                            "
    "\xDB"
    "       "
    "\xDB"
    "\r\n$";
const char labelNSLine[] =
    "              Via Norte-Sul "
    "\xDB"
    "       "
    "\xDB"
    "\r\n$";
const char arrowStemLine[] =
    "                         "
    "\xB3"
    "  "
    "\xDB"
    "       "
    "\xDB"
    "\r\n$";
const char arrowLine[] =
    "                         v  "
    "\xDB"
    "       "
    "\xDB"
    "          <---\r\n$";
const char labelLOLine[] =
    "                            "
    "\xDB"
    "       "
    "\xDB"
    "     Via Leste-Oeste\r\n$";
const char upperEdgeLine[] =
    "       "
    "\xDC\xDC\xDC\xDC\xDC\xDC\xDC\xDC\xDC\xDC\xDC\xDC\xDC\xDC\xDC\xDC\xDC\xDC\xDC\xDC\xDC"
    "\xDB"
    "   F   "
    "\xDB"
    "\xDC\xDC\xDC\xDC\xDC\xDC\xDC\xDC\xDC\xDC\xDC\xDC\xDC\xDC\xDC\xDC\xDC\xDC\xDC\xDC\xDC\xDC\xDC"
    "\r\n$";
const char crossingLine[] = "\r\n                                TT  A\r\n$";
const char lowerEdgeLine[] =
    "       "
    "\xDC\xDC\xDC\xDC\xDC\xDC\xDC\xDC\xDC\xDC\xDC\xDC\xDC\xDC\xDC\xDC\xDC\xDC\xDC\xDC\xDC\xDC"
    "       "
    "\xDC\xDC\xDC\xDC\xDC\xDC\xDC\xDC\xDC\xDC\xDC\xDC\xDC\xDC\xDC\xDC\xDC\xDC\xDC\xDC\xDC\xDC\xDC"
    "\xDC"
    "\r\n$";

// Byte counts without the terminator; sizeof adds the '$' and the NUL.
static_assert(sizeof topRoadLine == 45 + 2);
static_assert(sizeof roadLine == 39 + 2);
static_assert(sizeof labelNSLine == 39 + 2);
static_assert(sizeof arrowStemLine == 39 + 2);
static_assert(sizeof arrowLine == 53 + 2);
static_assert(sizeof labelLOLine == 59 + 2);
static_assert(sizeof upperEdgeLine == 62 + 2);
static_assert(sizeof crossingLine == 41 + 2);
static_assert(sizeof lowerEdgeLine == 62 + 2);

const char* const pictureWrites[] = {
    topRoadLine, roadLine,      roadLine,     labelNSLine,   roadLine, arrowStemLine, arrowLine,
    labelLOLine, upperEdgeLine, crossingLine, lowerEdgeLine, roadLine, roadLine,      roadLine,
    roadLine,    roadLine,      roadLine,     roadLine,      roadLine,
};
}  // namespace

void drawCrossing() {
  for (const char* text : pictureWrites) writeText(text);
}
