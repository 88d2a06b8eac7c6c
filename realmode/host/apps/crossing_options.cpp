#include "realmode/host/apps/crossing_options.h"

#include <stdio.h>

#include <functional>

namespace {
constexpr uint32_t lastBase = 0xFFFE;  // data at the base, status at base + 1
constexpr size_t maxHexDigits = 4;

std::string hex(uint16_t value) {
  char text[8];
  snprintf(text, sizeof text, "%Xh", value);
  return text;
}

bool overlaps(uint16_t a, uint16_t b) { return a == b || a + 1 == b || b + 1 == a; }

struct Option {
  const char* name;
  bool takesValue;
  // Applies the option; returns an error line, or "" when it is good.
  std::function<std::string(CrossingOptions&, const std::string&)> apply;
};

std::string applyBoard(CrossingOptions& o, const std::string& value) {
  o.boardGiven = true;
  if (value == "none") {
    o.board = false;
    return "";
  }
  if (!parsePortBase(value, o.boardBase))
    return "--board " + value + ": not a port address (hexadecimal, 0 to FFFE) nor 'none'";
  o.board = true;
  return "";
}

std::string applyParport(CrossingOptions& o, const std::string& value) {
  size_t equals = value.find('=');
  ParportOption parport;
  if (equals == std::string::npos || equals + 1 == value.size())
    return "--parport " + value + ": expected ADDR=DEVICE, e.g. 378=/dev/parport0";
  if (!parsePortBase(value.substr(0, equals), parport.base))
    return "--parport " + value + ": not a port address (hexadecimal, 0 to FFFE)";
  parport.device = value.substr(equals + 1);
  o.parports.push_back(parport);
  return "";
}

std::string applyTrace(CrossingOptions& o, const std::string& value) {
  o.traceFile = value;
  return "";
}

const Option optionTable[] = {
    {"--board", true, applyBoard},
    {"--parport", true, applyParport},
    {"--trace", true, applyTrace},
    {"--final-screen", false,
     [](CrossingOptions& o, const std::string&) {
       o.finalScreen = true;
       return std::string();
     }},
    {"--help", false,
     [](CrossingOptions& o, const std::string&) {
       o.help = true;
       return std::string();
     }},
    {"--version", false,
     [](CrossingOptions& o, const std::string&) {
       o.version = true;
       return std::string();
     }},
};

const Option* findOption(const std::string& name) {
  for (const Option& option : optionTable)
    if (name == option.name) return &option;
  return nullptr;
}

// Two devices may not share a register. The default board gives way to a real port at its
// address; a board placed with --board does not.
std::string checkAddresses(CrossingOptions& o) {
  for (size_t i = 0; i < o.parports.size(); ++i) {
    const ParportOption& p = o.parports[i];
    for (size_t j = 0; j < i; ++j)
      if (overlaps(p.base, o.parports[j].base))
        return "--parport " + hex(p.base) + "=" + p.device + ": its registers overlap those of " +
               o.parports[j].device + " at " + hex(o.parports[j].base);
    if (o.board && overlaps(p.base, o.boardBase)) {
      if (o.boardGiven)
        return "--parport " + hex(p.base) + "=" + p.device +
               ": its registers overlap the simulated board at " + hex(o.boardBase) +
               " (move the board with --board ADDR, or --board none)";
      o.board = false;
    }
  }
  return "";
}
}  // namespace

bool parsePortBase(const std::string& text, uint16_t& base) {
  std::string digits = text;
  if (digits.size() > 2 && (digits.compare(0, 2, "0x") == 0 || digits.compare(0, 2, "0X") == 0))
    digits = digits.substr(2);
  else if (digits.size() > 1 && (digits.back() == 'h' || digits.back() == 'H'))
    digits.pop_back();
  if (digits.empty() || digits.size() > maxHexDigits) return false;
  uint32_t value = 0;
  for (char c : digits) {
    int digit = c >= '0' && c <= '9'   ? c - '0'
                : c >= 'a' && c <= 'f' ? c - 'a' + 10
                : c >= 'A' && c <= 'F' ? c - 'A' + 10
                                       : -1;
    if (digit < 0) return false;
    value = value * 16 + static_cast<uint32_t>(digit);
  }
  if (value > lastBase) return false;
  base = static_cast<uint16_t>(value);
  return true;
}

ParsedOptions parseCrossingOptions(const std::vector<std::string>& arguments) {
  ParsedOptions parsed;
  for (size_t i = 0; i < arguments.size(); ++i) {
    std::string name = arguments[i];
    std::string value;
    bool hasValue = false;
    size_t equals = name.find('=');
    if (name.compare(0, 2, "--") == 0 && equals != std::string::npos) {
      value = name.substr(equals + 1);
      name = name.substr(0, equals);
      hasValue = true;
    }
    const Option* option = findOption(name);
    if (!option) {
      parsed.error = "unknown option " + arguments[i];
      return parsed;
    }
    if (option->takesValue && !hasValue) {
      if (i + 1 == arguments.size()) {
        parsed.error = name + " needs a value";
        return parsed;
      }
      value = arguments[++i];
    } else if (!option->takesValue && hasValue) {
      parsed.error = name + " takes no value";
      return parsed;
    }
    parsed.error = option->apply(parsed.options, value);
    if (!parsed.error.empty()) return parsed;
  }
  parsed.error = checkAddresses(parsed.options);
  return parsed;
}

std::string crossingUsage() {
  return "Usage: crossing [OPTION]...\n"
         "The adaptive traffic light on a virtual PC, shown in this terminal with a panel of\n"
         "the parallel-port board beside or below the 80x25 screen. Off a terminal, keys come\n"
         "from standard input and the console text goes to standard output.\n"
         "\n"
         "Machine options (ADDR is a port address in hexadecimal: 378, 0x278, 3BCh):\n"
         "  --board ADDR|none    the simulated board's data register at ADDR, status at\n"
         "                       ADDR+1; none: no simulated board        (default: 378)\n"
         "  --parport ADDR=DEV   a Linux parallel-port device, e.g. /dev/parport0, at ADDR;\n"
         "                       may be given more than once; the default board gives way\n"
         "                       to a device at its address              (default: none)\n"
         "  --trace FILE         write every data-register write, sensor change and key of\n"
         "                       a run to FILE: CSV, or a Value Change Dump when FILE ends\n"
         "                       in .vcd                                 (default: none)\n"
         "  --final-screen       off a terminal: write the final screen as 25 lines of\n"
         "                       UTF-8 text instead of the console text  (default: off)\n"
         "  --help               show this help and exit\n"
         "  --version            show the version and exit\n"
         "\n"
         "Exit status: the program's own (0 after menu choice 3), 130 after Ctrl-C, 1 when\n"
         "the input ends off a terminal or the terminal goes away, 2 for options that\n"
         "cannot be used, 3 when the output cannot be written.\n";
}
