// What the 16-bit machine refuses, with tiny .COM images of a few instructions: a TAB written
// through DOS (DOS would place it by its own count, not by the cursor), a service that it does
// not answer, a port access wider than a byte, a jump out of the program into leftover memory.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "realmode/host/testing/com_program.h"
#include "realmode/host/testing/scripted_machine.h"

namespace {
struct RefusedCase {
  const char* what;
  std::string image;
  const char* error;  // a part of the message
};

const RefusedCase refusedCases[] = {
    {"TabByWriteChar", std::string("\xB4\x02\xB2\x09\xCD\x21", 6), "TAB"},  // AH=02h, DL=09h
    {"TabInAText", std::string("\xB4\x09\xBA\x08\x01\xCD\x21\x00\x09$", 10), "TAB"},  // DX=108h
    {"UnknownFunction", std::string("\xB4\x99\xCD\x21", 4), "INT 21h with AX=99"},
    {"WordIn", std::string("\xBA\x79\x03\xED", 4), "IN of more than one byte"},  // IN AX, DX
    {"JumpIntoLeftovers", std::string("\xE9\x00\x10", 3), "INT 03h"},  // 4 KiB past the image
};

void PrintTo(const RefusedCase& c, std::ostream* os) { *os << c.what; }

class ComMachine : public ::testing::TestWithParam<RefusedCase> {};

TEST_P(ComMachine, RefusesWhatDosWouldDoOtherwiseOrNotAtAll) {
  ScriptedMachine machine;
  ComProgram program(GetParam().image);
  try {
    machine.run(seconds(1), [&] { program.run(); });
    ADD_FAILURE() << "the run ended without an error";
  } catch (const std::runtime_error& e) {
    EXPECT_NE(std::string(e.what()).find(GetParam().error), std::string::npos) << e.what();
  }
}

INSTANTIATE_TEST_SUITE_P(Refused, ComMachine, ::testing::ValuesIn(refusedCases),
                         [](const auto& info) { return std::string(info.param.what); });
}  // namespace
