// crossing on a real parallel port: /dev/parport0 through Linux's parport_pc and ppdev in the
// guest machine, off a terminal with its keys from a pipe. The data register, read by another
// program through /dev/port while the run goes on, must show the lights the trace records at
// the instants it records them; a port another program holds must be named, waited for and
// given up. (QEMU's status lines are fixed: the sensors are tested through the ppdev fake.)
#include <gtest/gtest.h>

#include <cstdio>
#include <sstream>
#include <string>
#include <vector>

#include "tests/guest/guest_setup.h"
#include "tests/support/trace_records.h"

namespace {

const std::string dataAddress = "888";    // 378h
const std::string statusAddress = "889";  // 379h
const std::string crossing = "crossing --board none --parport 378=/dev/parport0";
constexpr int speed = 20;

// The sampler's and the trace's instants of a light differ by the sampler's period (0.2 ms), the
// moment between the program's write and its trace record (microseconds) and the time the one
// emulated processor gives the other program first (a scheduler slice, a few ms); they agree
// within 0.1 ms here. The phases are 1.5 s apart, so a light off by 1/75 of its phase is seen.
constexpr double toleranceSeconds = 0.02;

// Waits in the guest, up to ten seconds, until a shell condition holds.
std::string waitUntil(const std::string& condition) {
  return "i=0; until " + condition +
         "; do i=$((i+1)); [ $i -le 1000 ] || exit 99; usleep 10000; done";
}

struct Change {
  double seconds;
  unsigned value;
};

// The sampler's lines: "TIME VALUE" (seconds, hexadecimal).
std::vector<Change> samples(const std::string& text) {
  std::vector<Change> changes;
  std::istringstream lines(text);
  Change change;
  while (lines >> change.seconds >> std::hex >> change.value >> std::dec) changes.push_back(change);
  return changes;
}

// The trace's records of one register: the time (the PC's seconds) and the value.
std::vector<Change> traced(const std::string& csv, const std::string& registerName) {
  std::vector<Change> changes;
  std::istringstream lines(csv);
  for (const TraceRecord& record : traceRecords(lines))
    if (record.reg == registerName) changes.push_back(Change{record.at, record.value});
  return changes;
}

class ParallelPort : public testing::Test {
 protected:
  static void SetUpTestSuite() {
    guest_ = new GuestMachine;
    bootGuest(*guest_, booted_);
    // The kernel's first claim of the port takes about a second in the emulator: taken here, so
    // that the runs' keys meet the program in its menus and runs as timed.
    if (booted_) {
      GuestAnswer first = guest_->run("printf 3 | " + crossing + " > /dev/null");
      EXPECT_EQ(first.status, 0) << "the first claim: " << described(first);
    }
  }
  static void TearDownTestSuite() { delete guest_; }
  void SetUp() override { ASSERT_TRUE(booted_) << "no guest machine"; }

  static GuestAnswer run(const std::string& command) {
    GuestAnswer answer = guest_->run(command);
    EXPECT_TRUE(answer.answered) << command << ": " << guest_->consoleTail();
    return answer;
  }

  static GuestMachine* guest_;
  static bool booted_;
};

GuestMachine* ParallelPort::guest_ = nullptr;
bool ParallelPort::booted_ = false;

TEST_F(ParallelPort, TheDataRegisterShowsTheLightsAtTheInstantsOfTheTrace) {
  // Road LO's phase, road NS's, road LO's again: 30 s each at the first level, 1.5 s at 20 times.
  GuestAnswer runAnswer =
      run("printf '\\000' | dd of=/dev/port bs=1 seek=" + dataAddress + " 2>/dev/null; " +
          "rm -f /tmp/samples; port_sampler " + dataAddress + " 8 > /tmp/samples & " +
          waitUntil("[ -s /tmp/samples ]") +
          "; (printf 1; sleep 4; printf q; sleep 0.5; printf 3) | " + crossing + " --speed " +
          std::to_string(speed) + " --trace /tmp/run.csv > /dev/null; s=$?; wait; exit $s");
  ASSERT_EQ(runAnswer.status, 0) << described(runAnswer);
  std::vector<Change> sampled = samples(run("cat /tmp/samples").out);
  std::string csv = run("cat /tmp/run.csv").out;
  std::vector<Change> writes = traced(csv, "data");

  // The lights the program wrote, each change once: LO open, NS open, LO open.
  std::vector<Change> lights;
  for (const Change& write : writes)
    if (lights.empty() || lights.back().value != write.value) lights.push_back(write);
  ASSERT_GE(lights.size(), 3u) << csv;
  EXPECT_EQ(lights[0].value, 0x02u) << "road LO open first";
  EXPECT_EQ(lights[1].value, 0x01u) << "then road NS";
  EXPECT_EQ(lights[2].value, 0x02u) << "then road LO again";

  // The register as the other program saw it: 00h as the test left it, then the same lights.
  ASSERT_GE(sampled.size(), lights.size() + 1) << run("cat /tmp/samples").out;
  EXPECT_EQ(sampled[0].value, 0x00u);
  for (size_t i = 0; i < lights.size(); ++i) {
    const Change& seen = sampled[i + 1];
    EXPECT_EQ(seen.value, lights[i].value) << "change " << i;
    double sampledSeconds = seen.seconds - sampled[1].seconds;
    double tracedSeconds = (lights[i].seconds - lights[0].seconds) / speed;
    std::printf("light %02X: seen %.4f s, traced %.4f s after the first\n", lights[i].value,
                sampledSeconds, tracedSeconds);
    EXPECT_NEAR(sampledSeconds, tracedSeconds, toleranceSeconds)
        << "change " << i << " to " << lights[i].value << ": seen at " << sampledSeconds
        << " s, traced at " << tracedSeconds << " s after the first light";
  }
}

TEST_F(ParallelPort, TheStatusRegisterReachesTheTrace) {
  GuestAnswer status = run("dd if=/dev/port bs=1 skip=" + statusAddress +
                           " count=1 2>/dev/null | hexdump -e '1/1 \"%02x\"'");
  ASSERT_EQ(status.status, 0) << described(status);
  GuestAnswer runAnswer =
      run("(printf 1; sleep 1; printf q; sleep 1; printf 3) | " + crossing + " --speed " +
          std::to_string(speed) + " --trace /tmp/status.csv > /dev/null");
  ASSERT_EQ(runAnswer.status, 0) << described(runAnswer);
  std::string csv = run("cat /tmp/status.csv").out;
  std::vector<Change> reads = traced(csv, "status");
  ASSERT_FALSE(reads.empty()) << csv;
  EXPECT_EQ(reads[0].value, std::stoul(status.out, nullptr, 16)) << csv;
}

// A port another program holds: named at once with the device and the port, waited for, given
// up. (A holder that ends during the wait is tested through the fake: in the guest, a holder's
// close while another program waits in PPCLAIM does not end until that wait ends.)
TEST_F(ParallelPort, ASecondProgramOnTheSamePortIsToldAndGivesUp) {
  // The holder's keys come from a FIFO held open on descriptor 3; closing it ends the holder.
  // Its banner comes after its claim.
  const std::string holder = "mkfifo /tmp/holder; " + crossing +
                             " < /tmp/holder > /tmp/holder.out 2>&1 & exec 3> /tmp/holder; " +
                             waitUntil("[ -s /tmp/holder.out ]");
  const std::string waiting =
      "crossing: /dev/parport0 (parport0 at 378h): another program holds the port; waiting up "
      "to 2 s for it\n";
  struct Case {
    const char* what;
    std::string second;  // runs while the holder holds the port
    int status;
    std::string err;
  } const cases[] = {
      {"the holder keeps the port", "printf 3 | " + crossing + " > /dev/null", 2,
       waiting +
           "crossing: /dev/parport0 (parport0 at 378h): another program still holds the port; "
           "gave up after 2 s (end that program, or give another device)\n"},
      // In the foreground, as a shell leaves SIGINT for a terminal's Ctrl-C; sent during the wait.
      {"Ctrl-C during the wait", "printf 3 | timeout -s INT 1 " + crossing + " > /dev/null", 130,
       waiting},
  };
  for (const Case& c : cases) {
    GuestAnswer answer = run("rm -f /tmp/holder /tmp/holder.out; " + holder + " || exit 98; (" +
                             c.second + "); s=$?; exec 3>&-; wait; exit $s");
    EXPECT_EQ(answer.status, c.status) << c.what << ": " << described(answer);
    EXPECT_EQ(answer.err, c.err) << c.what;
  }
}

}  // namespace
