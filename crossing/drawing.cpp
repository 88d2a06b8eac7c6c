#include "crossing/drawing.h"

#include <stdint.h>

#include "realmode/dollar_text.h"
#include "realmode/realmode.h"

namespace {
// The nine texts are kept packed, their runs of blanks and of half blocks as a marker and a
// count, and unpacked into one buffer before each write: the writes stay as they are, a third
// of the bytes in the program.
const char blanks = 0x01;      // followed by a count: that many blanks
const char halfBlocks = 0x02;  // followed by a count: that many 0xDC
const char cr = '\r';
const char lf = '\n';
// Road NS runs down between the full blocks (0xDB) at columns 28 and 36; road LO runs across
// rows 13 and 14 between the half-block edges (0xDC) of rows 12 and 15. 0xB3 is the arrow's
// stem. "F", "TT" and "A" hold the places of the NS light, the countdown and the LO light.
const char fullBlock = '\xDB';
const char halfBlock = '\xDC';
const char arrowStem = '\xB3';

struct PackedTexts {
  char topRoadLine[14 + 1];
  char roadLine[8 + 1];
  char labelNSLine[22 + 1];
  char arrowStemLine[11 + 1];
  char arrowLine[17 + 1];
  char labelLOLine[25 + 1];
  char upperEdgeLine[17 + 1];
  char crossingLine[11 + 1];
  char lowerEdgeLine[10 + 1];
};

constexpr PackedTexts packed = {
    {cr, lf, cr, lf, cr, lf, blanks, 28, fullBlock, blanks, 7, fullBlock, cr, lf, dollarTextEnd},
    {blanks, 28, fullBlock, blanks, 7, fullBlock, cr, lf, dollarTextEnd},
    {blanks, 14,  'V', 'i', 'a',       ' ',    'N', 'o',       'r', 't', 'e',          '-',
     'S',    'u', 'l', ' ', fullBlock, blanks, 7,   fullBlock, cr,  lf,  dollarTextEnd},
    {blanks, 25, arrowStem, ' ', ' ', fullBlock, blanks, 7, fullBlock, cr, lf, dollarTextEnd},
    {blanks, 25, 'v', ' ', ' ', fullBlock, blanks, 7, fullBlock, blanks, 10, '<', '-', '-', '-', cr,
     lf, dollarTextEnd},
    {blanks, 28,  fullBlock, blanks, 7,   fullBlock,    blanks, 5,   'V', 'i',
     'a',    ' ', 'L',       'e',    's', 't',          'e',    '-', 'O', 'e',
     's',    't', 'e',       cr,     lf,  dollarTextEnd},
    {blanks, 7, halfBlocks, 21, fullBlock, ' ', ' ', ' ', 'F', ' ', ' ', ' ', fullBlock, halfBlocks,
     23, cr, lf, dollarTextEnd},
    {cr, lf, blanks, 32, 'T', 'T', ' ', ' ', 'A', cr, lf, dollarTextEnd},
    {blanks, 7, halfBlocks, 22, blanks, 7, halfBlocks, 24, cr, lf, dollarTextEnd},
};

// The character of a run, by its marker: blanks, halfBlocks.
const char runCharacter[] = {0, ' ', halfBlock};
static_assert(blanks == 1 && halfBlocks == 2, "the markers index runCharacter");

// The bytes of a packed text unpacked, without its terminator; and its line breaks.
constexpr bool isRun(char c) { return c == blanks || c == halfBlocks; }
constexpr int unpackedLength(const char* text) {
  int length = 0;
  for (; *text != dollarTextEnd; ++text) length += isRun(*text) ? *++text : 1;
  return length;
}
constexpr int lineBreaks(const char* text) {
  int breaks = 0;
  for (; *text != dollarTextEnd; ++text) {
    if (isRun(*text))
      ++text;  // past the count
    else
      breaks += *text == lf;
  }
  return breaks;
}
static_assert(unpackedLength(packed.topRoadLine) == 45 && lineBreaks(packed.topRoadLine) == 4);
static_assert(unpackedLength(packed.roadLine) == 39 && lineBreaks(packed.roadLine) == 1);
static_assert(unpackedLength(packed.labelNSLine) == 39 && lineBreaks(packed.labelNSLine) == 1);
static_assert(unpackedLength(packed.arrowStemLine) == 39 && lineBreaks(packed.arrowStemLine) == 1);
static_assert(unpackedLength(packed.arrowLine) == 53 && lineBreaks(packed.arrowLine) == 1);
static_assert(unpackedLength(packed.labelLOLine) == 59 && lineBreaks(packed.labelLOLine) == 1);
static_assert(unpackedLength(packed.upperEdgeLine) == 62 && lineBreaks(packed.upperEdgeLine) == 1);
static_assert(unpackedLength(packed.crossingLine) == 41 && lineBreaks(packed.crossingLine) == 2);
static_assert(unpackedLength(packed.lowerEdgeLine) == 62 && lineBreaks(packed.lowerEdgeLine) == 1);

// The nineteen writes, each text by its place in the packed texts, which a byte holds.
static_assert(sizeof(PackedTexts) <= UINT8_MAX + 1,
              "a text's place in the packed texts fits in a byte");
#define TEXT(name) static_cast<uint8_t>(__builtin_offsetof(PackedTexts, name))
const uint8_t pictureWrites[] = {
    TEXT(topRoadLine),   TEXT(roadLine),      TEXT(roadLine),      TEXT(labelNSLine),
    TEXT(roadLine),      TEXT(arrowStemLine), TEXT(arrowLine),     TEXT(labelLOLine),
    TEXT(upperEdgeLine), TEXT(crossingLine),  TEXT(lowerEdgeLine), TEXT(roadLine),
    TEXT(roadLine),      TEXT(roadLine),      TEXT(roadLine),      TEXT(roadLine),
    TEXT(roadLine),      TEXT(roadLine),      TEXT(roadLine),
};
#undef TEXT

char unpacked[62 + 1];  // the longest texts, the edges, and the '$'
}  // namespace

void drawCrossing() {
  for (uint8_t at : pictureWrites) {
    char* out = unpacked;
    for (const char* in = reinterpret_cast<const char*>(&packed) + at; *in != dollarTextEnd; ++in) {
      if (!isRun(*in)) {
        *out++ = *in;
        continue;
      }
      const char repeated = runCharacter[static_cast<uint8_t>(*in)];
      for (uint8_t count = static_cast<uint8_t>(*++in); count != 0; --count) *out++ = repeated;
    }
    *out = dollarTextEnd;
    writeText(unpacked);
  }
}
