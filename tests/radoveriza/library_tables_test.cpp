// What the built libraries show to their loaders: the Linux library's dynamic symbols, and the
// Windows DLL's export and import tables and entry point, read with the binary tools.
#include <gtest/gtest.h>

#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "tests/support/program_launch.h"

namespace {

// Runs nm and objdump on the built libraries and turns their printed text into names, addresses
// and ordinals that the tests compare. A command that does not exit with status 0 is recorded as a
// failure, but the lines it printed are still returned, so the callers go on with what there is.
// For the DLL, one pass over objdump's lines fills a DllTables; the Linux test picks the names out
// of nm's lines itself. Each test runs its tool afresh, so no state is shared between them.
std::vector<std::string> outputLines(const std::vector<std::string>& command) {
  ProgramLaunch launch;
  launch.command = command;
  ProgramRun run = launchProgram(launch);
  EXPECT_TRUE(run.exited && run.exitStatus == 0) << command[0] << ": " << run.err;
  std::vector<std::string> lines;
  std::istringstream text(run.out);
  for (std::string line; std::getline(text, line);) lines.push_back(line);
  return lines;
}

// The parts of `objdump -p` that matter to a loader of the DLL.
struct DllTables {
  // Hexadecimal digits as printed, without 0x; empty if the line was not found.
  std::string entryPoint;
  long ordinalBase = -1;
  std::map<long, std::string> exportRvaByIndex;   // export address table, from 0
  std::map<std::string, long> exportIndexByName;  // name pointer table, index into the above
  std::set<std::string> importedDlls;
};

DllTables readDllTables(const std::string& dll) {
  static const std::regex entryPoint(R"(^AddressOfEntryPoint\s+([0-9a-fA-F]+))");
  static const std::regex ordinalBase(R"(^Ordinal Base\s+(\d+))");
  static const std::regex address(R"(^\s+\[\s*(\d+)\] \+base\[\s*\d+\] ([0-9a-fA-F]+) Export RVA)");
  static const std::regex name(R"(^\s+\[\s*(\d+)\] (\S+)$)");
  static const std::regex import(R"(^\s+DLL Name: (\S+))");
  DllTables tables;
  bool inNameTable = false;
  for (const std::string& line : outputLines({RADOVERIZA_OBJDUMP, "-p", dll})) {
    std::smatch m;
    if (std::regex_search(line, m, entryPoint)) {
      tables.entryPoint = m[1];
    } else if (std::regex_search(line, m, ordinalBase)) {
      tables.ordinalBase = std::stol(m[1]);
    } else if (std::regex_search(line, m, address)) {
      tables.exportRvaByIndex[std::stol(m[1])] = m[2];
    } else if (line.find("[Ordinal/Name Pointer] Table") != std::string::npos) {
      inNameTable = true;
    } else if (inNameTable && std::regex_search(line, m, name)) {
      tables.exportIndexByName[m[2]] = std::stol(m[1]);
    } else if (inNameTable && line.empty()) {
      inNameTable = false;
    } else if (std::regex_search(line, m, import)) {
      tables.importedDlls.insert(m[1]);
    }
  }
  return tables;
}

TEST(LinuxLibrary, ExportsTheTwoNativeMethodsAndNothingElse) {
  std::set<std::string> names;
  for (const std::string& line :
       outputLines({RADOVERIZA_NM, "-D", "--defined-only", "--format=posix", RADOVERIZA_SO})) {
    // In nm's posix format the name is the first field; the rest of the line is not needed.
    std::istringstream fields(line);
    std::string name;
    fields >> name;
    names.insert(name);
  }
  EXPECT_EQ(names, (std::set<std::string>{"Java_remote_Fachada_getTime",
                                          "Java_remote_Fachada_waitOneSecond"}));
}

TEST(WindowsDll, ExportsTheDecoratedNamesAtOrdinalsOneAndTwo) {
  DllTables tables = readDllTables(RADOVERIZA_DLL);
  EXPECT_EQ(tables.ordinalBase, 1);
  // Two addresses for the two names below; a third export without a name would make this 3.
  EXPECT_EQ(tables.exportRvaByIndex.size(), 2u) << "no exports by ordinal alone";
  std::map<std::string, long> ordinals;
  for (const auto& [exportName, index] : tables.exportIndexByName) {
    // With base 1, index 0 becomes ordinal 1 and index 1 becomes ordinal 2.
    ordinals[exportName] = tables.ordinalBase + index;
  }
  EXPECT_EQ(ordinals, (std::map<std::string, long>{{"_Java_remote_Fachada_getTime@16", 1},
                                                   {"_Java_remote_Fachada_waitOneSecond@8", 2}}));
  EXPECT_NE(tables.exportRvaByIndex[0], tables.exportRvaByIndex[1]) << "two distinct functions";
}

TEST(WindowsDll, ImportsFromKernel32Only) {
  // Equality also fails on an empty set, as when no import line was recognised.
  EXPECT_EQ(readDllTables(RADOVERIZA_DLL).importedDlls, std::set<std::string>{"KERNEL32.dll"});
}

TEST(WindowsDll, HasNoEntryPointSoNothingRunsOnLoadOrUnload) {
  std::string entryPoint = readDllTables(RADOVERIZA_DLL).entryPoint;
  // Must stop the test here, since stoul throws on an empty string.
  ASSERT_FALSE(entryPoint.empty()) << "no AddressOfEntryPoint in the headers";
  EXPECT_EQ(std::stoul(entryPoint, nullptr, 16), 0u);
}

}  // namespace
