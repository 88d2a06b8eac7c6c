// The two builds of a DOS program that the scenario tests run: the host program linked into
// the test, and its .COM file on the 16-bit machine. Both run on a scripted machine, on
// virtual time; a run of the .COM file is checked against a run of the host program on a
// machine set up the same way.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>

#include "realmode/host/testing/scripted_machine.h"

enum class ProgramBuild { host, com };

void PrintTo(ProgramBuild build, std::ostream* os);
// For test names: "Host" or "Com".
std::string buildName(const ::testing::TestParamInfo<ProgramBuild>& info);

// A suite of TEST_P tests, a name for fixture, instantiated for both builds.
#define BOTH_BUILDS_SUITE(suite, fixture) \
  using suite = fixture;                  \
  INSTANTIATE_TEST_SUITE_P(Builds, suite, \
                           ::testing::Values(ProgramBuild::host, ProgramBuild::com), buildName)

// Sets up a fresh scripted machine: keys, sensors, snapshots, drive A:.
using MachineSetUp = std::function<void(ScriptedMachine&)>;

// Runs the program of this test on a machine made with date, time and step and set up by
// setUp, up to limit. For the .COM file (comFile, in the folder of the DOS build) the host
// program also runs, on a machine of its own set up the same way, and the two runs must agree:
// the same port writes at the same instants, the same screens, console bytes and ending. (The
// DOS build writes each TAB to DOS as its blanks, where the host's console stream holds the
// TAB itself; the screens show that the blanks end at the same stop.)
// setUp is called for the run whose result is returned first, then for the host's run.
RunResult runBuild(ProgramBuild build, const char* comFile, const MachineSetUp& setUp,
                   int64_t limit, SystemDate date = {2026, 12, 22}, SystemTime time = {10, 0, 0},
                   int64_t microsecondsPerCall = 10);
