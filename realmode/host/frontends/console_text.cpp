/*
 * Appends one console code to a host string: six codes have a rule of their own, the rest go to
 * appendUtf8, and target matters only for carriage return, backspace and bell.
 */
#include "realmode/host/frontends/console_text.h"

#include "realmode/console_codes.h"
#include "realmode/host/text/cp437.h"

void appendConsoleText(std::string& out, uint8_t character, ConsoleTextFor target) {
  switch (character) {
    case console::lineFeed:
    case console::tab:
      out += static_cast<char>(character);
      break;
    case console::carriageReturn:
    case console::backspace:
    case console::bell:
      if (target == ConsoleTextFor::terminal) out += static_cast<char>(character);
      break;
    case console::nul:
      out += ' ';
      break;
    default:
      appendUtf8(out, character);
  }
}
