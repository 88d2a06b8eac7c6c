// The start-up code of the .COM files on the 16-bit machine, as each processor answers its
// FLAGS test: an 8086 or a 286 gets the message and exit code 1 before anything else runs, a
// 386 runs the program.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "realmode/host/testing/com_program.h"
#include "realmode/host/testing/scripted_machine.h"
#include "tests/support/child_process.h"

namespace {
// name becomes the suffix of the test's name, so it must be unique in the table and hold only
// letters, digits and underscores.
struct ProcessorCase {
  const char* file;
  ComProgram::Processor processor;
  const char* name;
};

const ProcessorCase olderProcessors[] = {
    {"CROSSING.COM", ComProgram::Processor::i8086, "Crossing8086"},
    {"CROSSING.COM", ComProgram::Processor::i286, "Crossing286"},
    {"BOOTDUMP.COM", ComProgram::Processor::i8086, "Bootdump8086"},
    {"BOOTDUMP.COM", ComProgram::Processor::i286, "Bootdump286"},
};

void PrintTo(const ProcessorCase& c, std::ostream* os) { *os << c.name; }

// Loads the .COM file as built for DOS and runs it on a fresh machine, so no state passes from one
// case to the next. The run is given one second.
RunResult runOn(const char* file, ComProgram::Processor processor) {
  ScriptedMachine machine;
  ComProgram program(readWholeFile(std::filesystem::path(DOS_PROGRAMS_DIR) / file), processor);
  return machine.run(seconds(1), [&] { program.run(); });
}

class OlderProcessor : public ::testing::TestWithParam<ProcessorCase> {};

TEST_P(OlderProcessor, GetsTheMessageAndExitCodeOneBeforeAnythingElse) {
  RunResult result = runOn(GetParam().file, GetParam().processor);
  EXPECT_EQ(result.ending, Ending::terminated);
  EXPECT_EQ(result.exitCode, 1);
  // The whole console text is compared, so anything the program itself wrote before or after the
  // message would fail the test.
  EXPECT_EQ(result.console, "Requires a 386 or later processor.\r\n");
  EXPECT_TRUE(result.portWrites.empty());
}

INSTANTIATE_TEST_SUITE_P(StartUp, OlderProcessor, ::testing::ValuesIn(olderProcessors),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(StartUp, A386RunsTheProgram) {
  for (const char* file : {"CROSSING.COM", "BOOTDUMP.COM"}) {
    RunResult result = runOn(file, ComProgram::Processor::i386);
    // The refusal is the text that would contain "386". An empty console would pass this check
    // too, so the next one asks for some output. How the run ended is left open.
    EXPECT_EQ(result.console.find("386"), std::string::npos) << file;
    EXPECT_FALSE(result.console.empty()) << file << ": the program's own first text";
  }
}
}  // namespace
