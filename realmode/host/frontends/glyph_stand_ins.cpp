#include "realmode/host/frontends/glyph_stand_ins.h"

namespace {
// By code, in rows of 16 from 00h. Codes 20h to 7Eh stand for themselves.
const char asciiStandIns[] =
    " oov****#o#mfdd*"   // 00h: 00h blank, smileys, card suits, bullets, sexes, notes
    "><|!PS-|^v><L-^v"   // 10h: triangles, arrows, pilcrow, section
    " !\"#$%&'()*+,-./"  // 20h to 7Eh: ASCII itself
    "0123456789:;<=>?"
    "@ABCDEFGHIJKLMNO"
    "PQRSTUVWXYZ[\\]^_"
    "`abcdefghijklmno"
    "pqrstuvwxyz{|}~^"   // 7Fh: the house
    "CueaaaaceeeiiiAA"   // 80h: accented letters
    "EaAooouuyOUcLYPf"   // 90h
    "aiounNao?--%%!<>"   // A0h
    "###|++++++|+++++"   // B0h: shades, box drawing
    "++++-++++++++=++"   // C0h
    "+++++++++++#_##\""  // D0h: box drawing, blocks
    "aBGpSsutFTOd8fen"   // E0h: Greek letters, infinity, intersection
    "=+><()/~o..vn2# ";  // F0h: relations, degree, dots, root, square
static_assert(sizeof asciiStandIns == 256 + 1, "one stand-in a code");

// The VT100 line-drawing letters as curses names them: q horizontal line, x vertical, l k m j
// corners, t u v w tees, n cross, 0 block, a checker board, h board of squares, o s scan
// lines 1 and 9 (top and bottom), ` diamond, ~ bullet, f degree, g plus-minus, y z less and
// greater or equal, { pi, } pound sign, + , - . arrows right, left, up, down. Blank for none.
const char lineDrawingLetters[] =
    "    `  ~        "   // 00h
    "+,      -.+,  -."   // 10h
    "                "   // 20h
    "                "   // 30h
    "                "   // 40h
    "                "   // 50h
    "                "   // 60h
    "                "   // 70h
    "                "   // 80h
    "            }   "   // 90h
    "                "   // A0h
    "haaxuuukkuxkjjjk"   // B0h
    "mvwtqnttmlvwtqnv"   // C0h
    "vwwmmllnnjl0s00o"   // D0h
    "   {            "   // E0h
    " gzy    f~~     ";  // F0h
static_assert(sizeof lineDrawingLetters == 256 + 1, "one letter or blank a code");
constexpr char none = ' ';
}  // namespace

GlyphStandIn glyphStandIn(uint8_t code) {
  char letter = lineDrawingLetters[code];
  return GlyphStandIn{letter == none ? '\0' : letter, asciiStandIns[code]};
}
