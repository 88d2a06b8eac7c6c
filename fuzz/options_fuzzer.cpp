// Both programs' option parsers on any command line (the input's NUL bytes part the
// arguments): the options crossing accepts for a run never put two devices on one register nor
// a register beyond FFFFh, bootdump's always name a drive A:, and the message of a command line
// either refuses, escaped as it is printed, is one line of printable text.
#include <stddef.h>
#include <stdint.h>

#include <string>
#include <string_view>
#include <vector>

#include "fuzz/fuzz_check.h"
#include "realmode/host/apps/bootdump_options.h"
#include "realmode/host/apps/crossing_options.h"
#include "realmode/host/text/printable_text.h"

namespace {
constexpr uint32_t portSpace = 0x10000;
constexpr uint32_t registersPerDevice = 2;

std::vector<std::string> argumentsOf(std::string_view input) {
  std::vector<std::string> arguments;
  for (size_t end; (end = input.find('\0')) != std::string_view::npos; input.remove_prefix(end + 1))
    arguments.emplace_back(input.substr(0, end));
  arguments.emplace_back(input);
  return arguments;
}

void checkAccepted(const CrossingOptions& options) {
  std::vector<bool> taken(portSpace, false);
  auto place = [&](uint16_t base) {
    for (uint32_t at = base; at < uint32_t{base} + registersPerDevice; ++at) {
      check(at < portSpace, "a device's registers end below 10000h");
      check(!taken[at], "no two devices share a register");
      taken[at] = true;
    }
  };
  if (options.board) place(options.boardBase);
  for (const ParportOption& parport : options.parports) {
    check(!parport.device.empty(), "a parallel port names its device");
    place(parport.base);
  }
}

// What a message line must be once escaped: printable UTF-8 without a control character.
void checkPrintable(const std::string& shown) {
  for (size_t i = 0; i < shown.size(); ++i) {
    uint8_t byte = static_cast<uint8_t>(shown[i]);
    check(byte >= 0x20 && byte != 0x7F, "no C0 control or DEL in a message");
    check(!(byte == 0xC2 && i + 1 < shown.size() && static_cast<uint8_t>(shown[i + 1]) < 0xA0),
          "no C1 control in a message");
  }
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string_view input(reinterpret_cast<const char*>(data), size);
  const std::vector<std::string> arguments = argumentsOf(input);
  ParsedOptions parsed = parseCrossingOptions(arguments);
  if (parsed.error.empty()) {
    // -h and -V end the scan: what came before them is never used.
    if (parsed.options.request == Request::run) checkAccepted(parsed.options);
  } else {
    checkPrintable(printableText(parsed.error));
  }
  ParsedBootdumpOptions bootdump = parseBootdumpOptions(arguments);
  if (bootdump.error.empty())
    check(!bootdump.options.driveA.empty(), "drive A: is backed by a named file");
  else
    checkPrintable(printableText(bootdump.error));
  checkPrintable(printableText(input));
  return 0;
}
