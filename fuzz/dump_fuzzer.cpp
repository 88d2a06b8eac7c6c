// bootdump over a fake drive A: whose reset status, failing reads and medium come from the
// input: the run ends with the status its drive calls for, and a dump that succeeds shows
// the medium exactly as a reference built apart from the program does.
#include <stddef.h>
#include <stdint.h>
#include <string.h>

#include <algorithm>
#include <vector>

#include "bootdump/boot_dump.h"
#include "fuzz/fuzz_check.h"
#include "realmode/host/testing/scripted_machine.h"
#include "tests/bootdump/dump_reference.h"

namespace {
constexpr size_t mediumBytes = 1024;  // the two sectors read
constexpr int readAttempts = 3;
constexpr char key = 'k';

// The first failingReads reads fail with readStatus; the rest give the medium.
class FuzzedDrive : public DiskDrive {
 public:
  DiskResult reset() override { return DiskResult{resetStatus != 0, resetStatus}; }
  DiskResult read(uint8_t, uint8_t, uint8_t, uint8_t sectorCount, uint8_t* buffer) override {
    ++reads;
    if (reads <= failingReads) return DiskResult{true, readStatus};
    size_t wanted = size_t{sectorCount} * 512;
    memset(buffer, 0, wanted);
    memcpy(buffer, medium.data(), std::min(wanted, medium.size()));
    return DiskResult{false, 0};
  }

  uint8_t resetStatus = 0;
  uint8_t readStatus = 0;
  int failingReads = 0;
  int reads = 0;
  std::vector<uint8_t> medium = std::vector<uint8_t>(mediumBytes, 0);
};
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 3) return 0;
  FuzzedDrive drive;
  drive.resetStatus = data[0] % 4 == 0 ? 0 : data[0];  // a reset mostly succeeds
  drive.failingReads = data[1] % (readAttempts + 1);
  drive.readStatus = data[2] == 0 ? 1 : data[2];
  std::copy(data + 3, data + std::min(size, mediumBytes + 3), drive.medium.begin());

  ScriptedMachine pc;
  pc.machine().driveA = &drive;
  pc.typeAt(milliseconds(1), std::string(1, key));
  RunResult result = pc.run(seconds(10));
  check(result.ending == Ending::terminated, "the run ends by itself");

  if (drive.resetStatus != 0) {
    check(result.exitCode == exitResetFailed && drive.reads == 0, "a failed reset reads nothing");
    check(result.console.ends_with(resetErrorSentence), "a failed reset says so");
  } else if (drive.failingReads == readAttempts) {
    check(result.exitCode == exitReadFailed && result.console == readErrorSentence,
          "three failed reads give the read error alone");
  } else {
    check(result.exitCode == exitBothPagesShown, "a read that succeeds shows both pages");
    check(result.console == referenceDump(drive.medium, key), "the dump shows the medium");
  }
  return 0;
}
