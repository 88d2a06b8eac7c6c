// The console output of a complete bootdump run, built independently of the program with
// printf-style formatting, to compare runs against byte for byte.
#pragma once

#include <stdint.h>
#include <stdio.h>

#include <string>
#include <vector>

inline std::string referenceRow(const std::vector<uint8_t>& bytes, size_t offset) {
  char text[8];
  snprintf(text, sizeof text, "%04X:", static_cast<unsigned>(offset));
  std::string row = text;
  for (size_t i = offset; i < offset + 16; ++i) {
    snprintf(text, sizeof text, " %02X", bytes[i]);
    row += text;
  }
  row += "  ";
  for (size_t i = offset; i < offset + 16; ++i) {
    char shown = static_cast<char>(bytes[i] & 0x7F);
    row += shown < ' ' ? ' ' : shown;
  }
  return row + "\r\n";
}

// bytes: at least the 512 bytes that the two pages show; key: the key typed at the prompt.
inline std::string referenceDump(const std::vector<uint8_t>& bytes, char key) {
  std::string text = "Boot sector for diskette in drive A:\r\n\r\n";
  for (size_t offset = 0; offset < 256; offset += 16) text += referenceRow(bytes, offset);
  text += "\r\nPress any key for next 256 bytes...\r\n";
  text += key;
  text += "\r\n";
  for (size_t offset = 256; offset < 512; offset += 16) text += referenceRow(bytes, offset);
  return text;
}

// Console text as the host bootdump writes it off a terminal: lines end in a line feed alone,
// and 7Fh, the one code of the dump that is no ASCII character, is its glyph ⌂ in UTF-8.
inline std::string hostText(const std::string& console) {
  std::string text;
  for (char c : console) {
    if (c == '\r') continue;
    text += c == '\x7F' ? std::string("\xE2\x8C\x82") : std::string(1, c);
  }
  return text;
}

const std::string resetErrorSentence = "Error! Can not reset diskette system.\r\n";
const std::string readErrorSentence = "Error! Can not read boot sector.\r\n";
