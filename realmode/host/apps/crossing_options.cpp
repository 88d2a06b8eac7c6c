#include "realmode/host/apps/crossing_options.h"

#include <stdio.h>
#include <string.h>

namespace {
constexpr uint32_t lastBase = 0xFFFE;  // data at the base, status at base + 1
constexpr size_t maxHexDigits = 4;

std::string hex(uint16_t value) {
  char text[8];
  snprintf(text, sizeof text, "%Xh", value);
  return text;
}

bool overlaps(uint16_t a, uint16_t b) { return a == b || a + 1 == b || b + 1 == a; }

// An option of the table and how it changes the options; help and version are the scanner's.
struct CrossingOption {
  option spec;
  std::string (*apply)(CrossingOptions&, const char* value);
};

std::string applyBoard(CrossingOptions& o, const char* value) {
  o.boardGiven = true;
  if (strcmp(value, "none") == 0) {
    o.board = false;
    return "";
  }
  if (!parsePortBase(value, o.boardBase))
    return invalidValue("port address", value, "board", "hexadecimal from 0 to FFFE, or none");
  o.board = true;
  return "";
}

std::string applyParport(CrossingOptions& o, const char* value) {
  std::string text = value;
  size_t equals = text.find('=');
  ParportOption parport;
  if (equals == std::string::npos || equals + 1 == text.size())
    return invalidValue("port and device", text, "parport", "ADDR=DEVICE, e.g. 378=/dev/parport0");
  if (!parsePortBase(text.substr(0, equals), parport.base))
    return invalidValue("port address", text.substr(0, equals), "parport",
                        "hexadecimal from 0 to FFFE");
  parport.device = text.substr(equals + 1);
  o.parports.push_back(parport);
  return "";
}

std::string applyTrace(CrossingOptions& o, const char* value) {
  if (*value == '\0') return invalidValue("file name", value, "trace", "empty");
  o.traceFile = value;
  return "";
}

std::string applyFinalScreen(CrossingOptions& o, const char*) {
  o.finalScreen = true;
  return "";
}

const CrossingOption optionTable[] = {
    {{"board", required_argument, nullptr, 'b'}, applyBoard},
    {{"parport", required_argument, nullptr, 'p'}, applyParport},
    {{"trace", required_argument, nullptr, 't'}, applyTrace},
    {{"final-screen", no_argument, nullptr, 'f'}, applyFinalScreen},
};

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

const std::vector<option>& crossingOptionTable() {
  static const std::vector<option> table = [] {
    std::vector<option> specs;
    for (const CrossingOption& o : optionTable) specs.push_back(o.spec);
    specs.push_back(helpOption);
    specs.push_back(versionOption);
    return specs;
  }();
  return table;
}

ParsedOptions parseCrossingOptions(const std::vector<std::string>& arguments) {
  ParsedOptions parsed;
  ScanResult scan =
      scanCommandLine(arguments, crossingOptionTable(), [&](int val, const char* value) {
        for (const CrossingOption& o : optionTable)
          if (o.spec.val == val) return o.apply(parsed.options, value);
        return std::string();
      });
  parsed.options.request = scan.request;
  parsed.error = scan.error;
  if (parsed.error.empty() && scan.request == Request::run)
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
         "  -b, --board=ADDR|none   the simulated board's data register at ADDR, status at\n"
         "                          ADDR+1; none: no simulated board       (default: 378)\n"
         "  -p, --parport=ADDR=DEV  a Linux parallel-port device, e.g. /dev/parport0, at\n"
         "                          ADDR; may be given more than once; the default board\n"
         "                          gives way to a device at its address  (default: none)\n"
         "  -t, --trace=FILE        write every data-register write, sensor change and key\n"
         "                          of a run to FILE: CSV, or a Value Change Dump when FILE\n"
         "                          ends in .vcd                          (default: none)\n"
         "  -f, --final-screen      off a terminal: write the final screen as 25 lines of\n"
         "                          UTF-8 text instead of the console text (default: off)\n"
         "  -h, --help              display this help and exit\n"
         "  -V, --version           output version information and exit\n"
         "\n"
         "Exit status: the program's own (0 after menu choice 3), 130 after Ctrl-C, 1 when\n"
         "the input ends off a terminal or the terminal goes away, 2 for options that\n"
         "cannot be used, 3 when the output cannot be written.\n"
         "The keys, the trace's format and examples: man crossing.\n";
}
