// The hexadecimal digits of bytes and words, upper case with leading zeros.
#include "bootdump/hex_output.h"

#include <gtest/gtest.h>

#include <string>

#include "realmode/host/devices/virtual_clock.h"
#include "realmode/host/machine/machine.h"
#include "realmode/host/testing/fake_frontend.h"

namespace {

// Checks the hexadecimal writers by capturing what they put on the console of an installed
// machine. The machine is built from the clock and the recorder, so both are declared before it,
// and it is installed before a test body writes anything.
class HexOutput : public ::testing::Test {
 protected:
  HexOutput() : machine(time, recorder) { installMachine(machine); }
  // Takes the text and leaves the console empty, so each case compares only its own digits.
  std::string written() { return std::exchange(recorder.console, ""); }
  VirtualClock time{{1970, 1, 1}, {0, 0, 0}, 0};  // still: no time passes
  FakeFrontend recorder;                          // nothing here reads a key
  Machine machine;
};

TEST_F(HexOutput, ByteIsTwoDigits) {
  const std::pair<uint8_t, const char*> cases[] = {
      {0x00, "00"}, {0x09, "09"}, {0x0A, "0A"}, {0x0F, "0F"}, {0x10, "10"},
      {0x9F, "9F"}, {0xA0, "A0"}, {0xC1, "C1"}, {0xFF, "FF"},
  };
  for (const auto& [value, digits] : cases) {
    writeHexByte(value);
    EXPECT_EQ(written(), digits) << "value " << int{value};
  }
}

TEST_F(HexOutput, WordIsFourDigitsHighByteFirst) {
  // 1234h would come out as 3412 if the low byte went first; 00F0h shows that a zero high byte is
  // still written.
  const std::pair<uint16_t, const char*> cases[] = {
      {0x0000, "0000"}, {0x00F0, "00F0"}, {0x0100, "0100"}, {0x1234, "1234"}, {0xFFFF, "FFFF"},
  };
  for (const auto& [value, digits] : cases) {
    writeHexWord(value);
    EXPECT_EQ(written(), digits) << "value " << value;
  }
}

}  // namespace
