// The trace of a port: what it records, when, in the CSV and VCD formats, and how a failing
// file stops the tracing and nothing else.
#include "realmode/host/lab/port_trace.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "realmode/host/devices/simulated_board.h"
#include "realmode/host/devices/virtual_clock.h"
#include "realmode/host/testing/fake_frontend.h"
#include "realmode/realmode.h"
#include "tests/support/scratch_folder.h"

namespace {

namespace fs = std::filesystem;

// Exercises a port trace end to end: bytes go out and in over a port bus, keys go through a
// machine, and the tests compare the file the trace leaves with the exact text expected. The
// fixture owns the clock value, the report list, the machine and the board, so a test moves time
// by adding to `now` and sees failures in `reports`. A test opens the trace, then taps a port or
// the keys, and only then makes traffic. Destroying the trace is what writes the closing record.
const std::string header =
    "time_s,register,address,value,meaning,ns_open,lo_open,infraction,sensors\n";

// Several tests call this while the trace is still open, so their expectations hold only if rows
// reach the file as they are recorded. A file that cannot be opened reads as an empty string.
std::string contentsOf(const fs::path& path) {
  std::ifstream in(path);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// Member order matters: `folder` refers into `scratch`, `machine` is built from `clock` and
// `frontend`, and `bus` refers into `machine`. Each test's trace is a local, destroyed before the
// members that its callbacks reach through `this`.
class PortTraceTest : public ::testing::Test {
 protected:
  void SetUp() override { path = folder / "trace.csv"; }

  std::unique_ptr<PortTrace> openTrace(const std::string& file) {
    std::string error;
    auto trace =
        PortTrace::open(file, error,
                        {[this] { return now; },
                         [this](const std::string& message) { reports.push_back(message); }});
    // EXPECT rather than ASSERT, because a googletest ASSERT returns without a value and cannot
    // stand in a function that returns one.
    EXPECT_NE(trace, nullptr) << error;
    return trace;
  }

  // The program takes the key with a poll (taken) or only looks at it.
  void poll(uint8_t key, bool taken) {
    // Clearing first leaves this key as the only one pending, so one that an earlier peek left in
    // the queue is not met again. pollKey and peekKey take no machine argument, hence the install
    // before them.
    machine.keys.clear();
    machine.keys.push(key);
    installMachine(machine);
    taken ? pollKey() : peekKey();
  }

  ScratchFolder scratch{"port_trace_test"};
  const fs::path& folder = scratch.path();
  fs::path path;
  // Starts away from zero on purpose: first rows are still expected at 0.000000, so times must
  // count from the trace's start and not be the clock's raw value.
  int64_t now = 5000000;  // microseconds on the fake monotonic clock
  std::vector<std::string> reports;
  VirtualClock clock{{2026, 12, 22}, {10, 0, 0}, 0};
  FakeFrontend frontend;
  Machine machine{clock, frontend};
  PortBus& bus = machine.ports;
  SimulatedBoard board;
};

// Bit 0 is road NS, bit 1 road LO and bit 2 the infraction. 0x8A is 1000 1010: bit 1 opens LO, and
// the bits left over, 0x80 and 0x08, are named together as 0x88.
TEST(PortTraceMeaning, DataByteNamesTheOpenRoadAndTheInfraction) {
  struct Case {
    uint8_t value;
    const char* meaning;
  } const cases[] = {
      {0x01, "road NS open; infraction off"},
      {0x02, "road LO open; infraction off"},
      {0x05, "road NS open; infraction on"},
      {0x06, "road LO open; infraction on"},
      {0x00, "no road open; infraction off"},
      {0x03, "both roads open; infraction off"},
      {0x8A, "road LO open; infraction off; unused bits 0x88"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(dataMeaning(c.value), c.meaning) << std::hex << int(c.value);
}

// The byte shifted right by four must be exactly 1 or 3 to mean a vehicle: 0x1F gives 1, road LO,
// while 0x87 gives 8, which is reported as a value but counts as no vehicle.
TEST(PortTraceMeaning, StatusByteNamesTheSensorFromItsUpperFourBits) {
  struct Case {
    uint8_t value;
    const char* meaning;
  } const cases[] = {
      {0x00, "no vehicle"},
      {0x10, "vehicle on road LO"},
      {0x30, "vehicle on road NS"},
      {0x1F, "vehicle on road LO"},  // the lower four status bits carry no sensor
      {0x20, "other sensor value 2 (no vehicle)"},
      {0x87, "other sensor value 8 (no vehicle)"},
      {0xFF, "other sensor value 15 (no vehicle)"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(statusMeaning(c.value), c.meaning) << std::hex << int(c.value);
}

// Each row carries the whole state, not just what changed: a status row repeats the last lamps
// written and a data row the last sensors read. Times add up from the steps of `now`: 250 +
// 1500000 microseconds is 1.500250, and 61000000 more is 62.500250.
TEST_F(PortTraceTest, RecordsDataWritesAndSensorChangesOnTheBus) {
  auto trace = openTrace(path);
  ASSERT_TRUE(bus.attach(0x278, board::registerCount, board));
  trace->tapPort(bus, 0x278);
  trace->tapPort(bus, 0x378);  // a port that the program leaves alone: no records

  bus.out(0x278, 0x02);
  EXPECT_EQ(bus.in(0x279), 0x00) << "the first status read is recorded";
  now += 250;
  EXPECT_EQ(bus.in(0x279), 0x00) << "the same sensors again: no record";
  board.setSensorLines(board::sensorsVehicleNS);
  now += 1500000;
  EXPECT_EQ(bus.in(0x279), 0x30);
  EXPECT_EQ(bus.in(0x279), 0x30);
  bus.out(0x278, 0x06);
  EXPECT_EQ(board.lamps(), 0x06) << "writes pass through to the board";
  EXPECT_EQ(bus.in(0x278), 0x06) << "data reads pass through and are not recorded";
  bus.out(0x279, 0x99);  // the status register is not written
  board.setSensorLines(board::sensorsNone);
  now += 61000000;
  bus.in(0x279);

  EXPECT_EQ(contentsOf(path), header +
                                  "0.000000,data,0x278,0x02,road LO open; infraction off,0,1,0,0\n"
                                  "0.000000,status,0x279,0x00,no vehicle,0,1,0,0\n"
                                  "1.500250,status,0x279,0x30,vehicle on road NS,0,1,0,3\n"
                                  "1.500250,data,0x278,0x06,road LO open; infraction on,0,1,1,3\n"
                                  "62.500250,status,0x279,0x00,no vehicle,0,1,1,0\n");
  EXPECT_TRUE(reports.empty());
}

TEST_F(PortTraceTest, OnlyTheSensorLinesCountAsAChange) {
  auto trace = openTrace(path);
  // A device of its own, so that the test sets the whole status byte, lower four bits included.
  struct Status : PortDevice {
    uint8_t read(uint16_t) override { return value; }
    void write(uint16_t, uint8_t) override {}
    uint8_t value = 0x17;
  } port;
  bus.attach(0x3BC, board::registerCount, port);
  trace->tapPort(bus, 0x3BC);
  bus.in(0x3BD);
  port.value = 0x1F;  // a lower status line moved: the sensors did not
  bus.in(0x3BD);
  // The upper four bits go from 1 to 3 here, so a row is due, and it shows the full byte 0x3F.
  // Both lamp columns stay 0 since no data byte was ever written.
  port.value = 0x3F;
  bus.in(0x3BD);
  EXPECT_EQ(contentsOf(path), header +
                                  "0.000000,status,0x3BD,0x17,vehicle on road LO,0,0,0,1\n"
                                  "0.000000,status,0x3BD,0x3F,vehicle on road NS,0,0,0,3\n");
}

// Only a, s and q make key rows, with an empty address and the lamps as they stood. A mere look at
// a gives no row, but a look at q does, and so does the poll that then takes it.
TEST_F(PortTraceTest, TheKeysARunActsOnAndTheEndAreRowsOfTheirOwn) {
  auto trace = openTrace(path);
  bus.attach(0x378, board::registerCount, board);
  trace->tapPort(bus, 0x378);
  trace->tapPolledKeys(machine);
  bus.out(0x378, 0x02);
  struct Key {
    uint8_t code;
    bool taken;
  } const keys[] = {
      {'a', true}, {'a', false},  // looked at before a poll takes it: one row
      {'s', true}, {'A', true},   // Caps Lock's A is no key of a run
      {'x', true}, {'q', false},  // the run ends on a q that it only looks at
      {'q', true},
  };
  for (const Key& key : keys) {
    // One millisecond a key makes the omissions visible: 0.002 (a only looked at), 0.004 (A) and
    // 0.005 (x) have no row.
    now += 1000;
    poll(key.code, key.taken);
  }
  now += 2000000;
  // Destruction writes the end row, at the time the clock shows then: 7 ms of keys plus 2 s is
  // 2.007000.
  trace.reset();
  EXPECT_EQ(contentsOf(path), header +
                                  "0.000000,data,0x378,0x02,road LO open; infraction off,0,1,0,0\n"
                                  "0.001000,key,,0x61,key a: vehicle on road LO,0,1,0,0\n"
                                  "0.003000,key,,0x73,key s: vehicle on road NS,0,1,0,0\n"
                                  "0.006000,key,,0x71,key q: end of the run,0,1,0,0\n"
                                  "0.007000,key,,0x71,key q: end of the run,0,1,0,0\n"
                                  "2.007000,end,,,program ended,0,1,0,0\n");
}

TEST_F(PortTraceTest, AVcdFileHasEveryLineAsAWireAndChangesOnlyAtTheirInstants) {
  auto trace = openTrace((folder / "run.vcd").string());
  bus.attach(0x378, board::registerCount, board);
  trace->tapPort(bus, 0x378);
  trace->tapPolledKeys(machine);
  bus.out(0x378, 0x02);
  bus.in(0x379);  // the first read, no change from the initial 0
  now += 1500;
  board.setSensorLines(board::sensorsVehicleNS);
  bus.in(0x379);
  bus.out(0x378, 0x06);
  bus.out(0x378, 0x06);  // the same pattern again: no change
  now += 250;
  poll('q', false);
  // Nothing happens in this last second, yet closing writes a bare #1001750 (1500 + 250 +
  // 1000000), which keeps the quiet tail in the recording's length.
  now += 1000000;
  trace.reset();
  EXPECT_EQ(contentsOf(folder / "run.vcd"),
            "$version crossing port trace $end\n"
            "$timescale 1 us $end\n"
            "$scope module parport $end\n"
            "$var wire 1 ! d0_ns_open $end\n"
            "$var wire 1 \" d1_lo_open $end\n"
            "$var wire 1 # d2_infraction $end\n"
            "$var wire 1 $ sensor0_select $end\n"
            "$var wire 1 % sensor1_paper_end $end\n"
            "$var wire 1 & sensor2_ack $end\n"
            "$var wire 1 ' sensor3_busy $end\n"
            "$var real 64 ( data $end\n"
            "$var real 64 ) sensors $end\n"
            "$var event 1 * key_a $end\n"
            "$var event 1 + key_s $end\n"
            "$var event 1 , key_q $end\n"
            "$upscope $end\n"
            "$enddefinitions $end\n"
            "#0\n$dumpvars\n0!\n0\"\n0#\n0$\n0%\n0&\n0'\nr0 (\nr0 )\n$end\n"
            "1\"\nr2 (\n"
            "#1500\n1$\n1%\nr3 )\n1#\nr6 (\n"
            "#1750\n1,\n"
            "#1001750\n");
}

// Only the final ending counts, in either case of letters: run.vcd.csv is CSV, and so is a file
// named just vcd, which has no dot.
TEST_F(PortTraceTest, TheFormatFollowsTheEndingOfTheName) {
  struct Case {
    const char* name;
    bool vcd;
  } const cases[] = {
      {"run.vcd", true}, {"RUN.VCD", true},      {"run.csv", false},
      {"run", false},    {"run.vcd.csv", false}, {"vcd", false},
  };
  for (const Case& c : cases) {
    std::string file = (folder / c.name).string();
    openTrace(file).reset();
    // `rfind` from position 0 can match only at the very start, so this is a prefix test; the
    // closing record after it does not matter.
    EXPECT_EQ(contentsOf(file).rfind(c.vcd ? "$version" : "time_s,", 0), 0u) << c.name;
  }
}

TEST_F(PortTraceTest, OpeningTruncatesAnEarlierTrace) {
  // The temporary stream closes at the end of this statement, so the old text is on disk before
  // the trace opens the same file.
  std::ofstream(path) << "an earlier run\nwith two lines\n";
  auto trace = openTrace(path);
  EXPECT_EQ(contentsOf(path), header);
}

TEST_F(PortTraceTest, AFileThatCannotBeCreatedIsRefusedWithItsName) {
  std::string error;
  std::string missing = (folder / "no such folder" / "trace.csv").string();
  EXPECT_EQ(PortTrace::open(missing, error), nullptr);
  EXPECT_EQ(error.rfind(missing + ": cannot create the trace file", 0), 0u) << error;
  // No line break in the message, so a caller can print it as a single line.
  EXPECT_EQ(error.find('\n'), std::string::npos);
}

TEST_F(PortTraceTest, AFullDiskIsReportedOnceAndStopsOnlyTheTracing) {
  // On Linux /dev/full opens normally and fails every write with "no space left", so opening
  // succeeds and the failure comes from writing.
  auto trace = openTrace("/dev/full");
  bus.attach(0x378, board::registerCount, board);
  trace->tapPort(bus, 0x378);
  bus.out(0x378, 0x01);
  bus.out(0x378, 0x02);
  board.setSensorLines(board::sensorsVehicleLO);
  EXPECT_EQ(bus.in(0x379), 0x10);
  EXPECT_EQ(board.lamps(), 0x02) << "the port goes on working";
  EXPECT_FALSE(trace->tracing());
  // ASSERT, since the next line indexes the list. Two writes and a sensor change followed the
  // opening, and still there is one report.
  ASSERT_EQ(reports.size(), 1u);
  EXPECT_EQ(reports[0].rfind("/dev/full: writing the trace failed: No space left on device", 0), 0u)
      << reports[0];
}

TEST(PortTraceDefaults, FailureGoesToStandardErrorAsOneLine) {
  std::string error;
  // Capture begins before the trace opens, so a message written at any point from the opening on
  // is caught. No callbacks are passed here, which leaves reporting to the defaults.
  testing::internal::CaptureStderr();
  auto trace = PortTrace::open("/dev/full", error);
  ASSERT_NE(trace, nullptr) << error;
  PortBus bus;
  trace->tapPort(bus, 0x378);
  bus.out(0x378, 0x01);
  std::string written = testing::internal::GetCapturedStderr();
  EXPECT_NE(written.find(": /dev/full: writing the trace failed"), std::string::npos) << written;
  // The first line break must be the last character, which means exactly one line. Empty output
  // would satisfy this too, as both sides become npos, so the check before it is what requires a
  // message.
  EXPECT_EQ(written.find('\n'), written.size() - 1) << written;
}

}  // namespace
