// The ppdev backend: its claim, register accesses, release and every message, through a fake
// of the system calls; and the host's own calls on files that are no parallel port.
#include "realmode/host/devices/parport_device.h"

#include <errno.h>
#include <gtest/gtest.h>
#include <linux/ppdev.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "realmode/board_protocol.h"
#include "realmode/host/devices/simulated_board.h"
#include "tests/support/scratch_folder.h"

namespace {

// Tests openParportDevice and the port it returns, first against a fake of the system calls, then
// against the machine's real ones. A test sets the fake's results, opens the port, and compares
// the order of calls, the bytes written, the waits and the messages. The port goes on calling the
// fake for each register access and once more when destroyed, so the fake is declared first and
// outlives it. The last test passes no system object and uses real paths instead.
constexpr int fakeFd = 7;

// Answers as configured and logs every call by name, in order.
class FakeSystem : public ParportSystem {
 public:
  int open(const std::string& path) override {
    log.push_back("open " + path);
    return openResult;
  }
  int ioctl(int fd, unsigned long request, void* argument) override {
    EXPECT_EQ(fd, fakeFd);
    log.push_back(nameOf(request));
    auto* byte = static_cast<unsigned char*>(argument);
    // Looking up a request that is not configured inserts 0, which means success. A configured
    // error returns before the byte is touched: a failed write is not in written, and a failed
    // read leaves the caller's byte as it was.
    if (int err = results[request]; err != 0) return err;
    if (request == PPWDATA) written.push_back(*byte);
    if (request == PPRSTATUS) *byte = status;
    if (request == PPRDATA) *byte = data;
    return 0;
  }
  int claim(int fd, int milliseconds) override {
    EXPECT_EQ(fd, fakeFd);
    log.push_back("claim");
    // Noted before the result is chosen, so claims that time out count towards the total wait too.
    claimWaits.push_back(milliseconds);
    // With {-ETIMEDOUT, 0} the first claim times out and the second succeeds; any further claim
    // would find the list empty and succeed as well.
    if (claimResults.empty()) return 0;
    int result = claimResults.front();
    claimResults.erase(claimResults.begin());
    return result;
  }
  std::string portName(int) override { return port; }
  bool isCharacterDevice(int) override { return characterDevice; }
  void close(int fd) override {
    EXPECT_EQ(fd, fakeFd);
    log.push_back("close");
  }
  std::string ownerGroup(const std::string&) override { return group; }
  void report(const std::string& message) override { reports.push_back(message); }

  // A request outside the map is logged as "unknown ioctl", so it fails any exact comparison of
  // the log. PPCLAIM is left out too: claims are expected through claim(), which carries the wait.
  static std::string nameOf(unsigned long request) {
    static const std::map<unsigned long, std::string> names = {
        {PPRELEASE, "release"}, {PPWDATA, "wdata"}, {PPRSTATUS, "rstatus"}, {PPRDATA, "rdata"}};
    auto found = names.find(request);
    return found == names.end() ? "unknown ioctl" : found->second;
  }

  // A negative value is a -errno; a success has to be fakeFd, because ioctl, claim and close check
  // for that descriptor.
  int openResult = fakeFd;
  bool characterDevice = true;
  std::map<unsigned long, int> results;  // -errno by request; absent means success
  std::vector<int> claimResults;         // one a claim, in turn; then success
  std::vector<int> claimWaits;           // milliseconds, one a claim
  std::string port = "parport1 at 278h";
  std::string group = "lp";
  uint8_t status = 0;
  uint8_t data = 0;
  std::vector<std::string> log;
  std::vector<uint8_t> written;
  std::vector<std::string> reports;
};

TEST(ParportDevice, EveryFailureToOpenNamesTheDeviceAndWhatToDo) {
  struct Case {
    const char* what;
    int openResult;
    bool characterDevice;
    int claimResult;
    const char* group;
    const char* advice;  // the part of the message that tells the user what to do
    // Names only, in order; the path that the fake logs with "open" is cut off before the
    // comparison.
    std::vector<std::string> calls;
  } const cases[] = {
      {"no device node", -ENOENT, true, 0, "lp", "modprobe parport_pc ppdev", {"open"}},
      {"no driver behind the node", -ENXIO, true, 0, "lp", "modprobe parport_pc ppdev", {"open"}},
      {"no port behind the node", -ENODEV, true, 0, "lp", "modprobe parport_pc ppdev", {"open"}},
      {"permission, group lp",
       -EACCES,
       true,
       0,
       "lp",
       "join the group that owns it (sudo "
       "usermod -aG lp $USER)",
       {"open"}},
      {"permission, other group",
       -EPERM,
       true,
       0,
       "plugdev",
       "usermod -aG plugdev $USER",
       {"open"}},
      {"permission, owned by root", -EACCES, true, 0, "root", "ask the administrator", {"open"}},
      {"permission, group unknown", -EACCES, true, 0, "", "ask the administrator", {"open"}},
      {"a directory", -EISDIR, true, 0, "lp", "not a parallel port", {"open"}},
      {"a regular file", fakeFd, false, 0, "lp", "not a parallel port", {"open", "close"}},
      {"a character device that refuses the claim",
       fakeFd,
       true,
       -ENOTTY,
       "lp",
       "not a parallel port",
       {"open", "claim", "close"}},
      {"a claim refused otherwise",
       fakeFd,
       true,
       -EIO,
       "lp",
       "cannot claim the port",
       {"open", "claim", "close"}},
      {"another open error", -EBUSY, true, 0, "lp", "cannot open", {"open"}},
  };
  for (const Case& c : cases) {
    FakeSystem system;
    system.openResult = c.openResult;
    system.characterDevice = c.characterDevice;
    // One result is enough, since each of these cases ends at its first claim or before it. Where
    // opening fails, it stays unused.
    system.claimResults = {c.claimResult};
    system.group = c.group;
    std::string error;
    EXPECT_EQ(openParportDevice("/dev/parport1", error, system), nullptr) << c.what;
    // rfind from position 0 can match only at the start, so this asks for the device as a prefix,
    // not just somewhere in the message.
    EXPECT_EQ(error.rfind("/dev/parport1: ", 0), 0u) << c.what << ": " << error;
    EXPECT_NE(error.find(c.advice), std::string::npos) << c.what << ": " << error;
    EXPECT_EQ(error.find('\n'), std::string::npos) << c.what << ": one line";
    std::vector<std::string> calls = system.log;
    calls[0] = "open";
    EXPECT_EQ(calls, c.calls) << c.what << ": every descriptor opened is closed again";
  }
}

// A port another program holds: never a silent wait. The claim that does not come at once is
// named with the device and the port, waited for a short time, then given up.
TEST(ParportDevice, APortHeldByAnotherProgramIsNamedThenWaitedForOrGivenUp) {
  // The 2 s is fixed text here, while the waits are summed against claimWaitSeconds below; the two
  // have to agree.
  const std::string waiting =
      "/dev/parport1 (parport1 at 278h): another program holds the port; waiting up to 2 s for it";
  struct Case {
    const char* what;
    // The length is also the number of claims expected: one when the port is free, two when the
    // first times out.
    std::vector<int> claimResults;
    std::string port;
    bool opened;
    std::vector<std::string> reports;
    const char* error;  // the start of the message, when not opened
  } const cases[] = {
      {"the claim comes at once", {0}, "parport1 at 278h", true, {}, ""},
      {"the holder releases the port during the wait",
       {-ETIMEDOUT, 0},
       "parport1 at 278h",
       true,
       {waiting},
       ""},
      {"the holder keeps the port",
       {-ETIMEDOUT, -ETIMEDOUT},
       "parport1 at 278h",
       false,
       {waiting},
       "/dev/parport1 (parport1 at 278h): another program still holds the port; gave up after 2 s "
       "(end that program, or give another device)"},
      {"the kernel does not tell which port",
       {-ETIMEDOUT, -ETIMEDOUT},
       "",
       false,
       {"/dev/parport1: another program holds the port; waiting up to 2 s for it"},
       "/dev/parport1: another program still holds the port; gave up after 2 s"},
      {"the wait ends in another error",
       {-ETIMEDOUT, -EIO},
       "parport1 at 278h",
       false,
       {waiting},
       "/dev/parport1: cannot claim the port: Input/output error"},
  };
  for (const Case& c : cases) {
    FakeSystem system;
    system.claimResults = c.claimResults;
    system.port = c.port;
    std::string error;
    auto port = openParportDevice("/dev/parport1", error, system);
    EXPECT_EQ(port != nullptr, c.opened) << c.what << ": " << error;
    EXPECT_EQ(system.reports, c.reports) << c.what;
    EXPECT_EQ(error.rfind(c.error, 0), 0u) << c.what << ": " << error;
    // The fake would let an extra claim succeed, so the count is checked on its own.
    EXPECT_EQ(system.claimWaits.size(), c.claimResults.size()) << c.what;
    int waited = 0;
    for (int milliseconds : system.claimWaits) waited += milliseconds;
    if (c.claimResults.size() == 2) {
      // For the 2 s of the messages the two waits must add up to 2,000 ms; how they are divided
      // between the claims is left open.
      EXPECT_EQ(waited, claimWaitSeconds * 1000) << c.what << ": the whole wait, in two claims";
      // An interrupted PPCLAIM repeated on its descriptor corrupts the kernel's wait list.
      std::vector<std::string> calls(system.log.begin(), system.log.begin() + 5);
      // Five entries are compared because the cases differ after them: one that gives up has
      // closed its second descriptor too, while an opened one still holds it.
      EXPECT_EQ(calls, (std::vector<std::string>{"open /dev/parport1", "claim", "close",
                                                 "open /dev/parport1", "claim"}))
          << c.what << ": the second claim on a descriptor of its own";
    }
    if (!c.opened) {
      EXPECT_EQ(system.log.back(), "close") << c.what;
    }
  }
}

TEST(ParportDevice, WritesDataReadsStatusAndReleasesWhenDestroyed) {
  FakeSystem system;
  std::string error;
  auto port = openParportDevice("/dev/parport0", error, system);
  ASSERT_NE(port, nullptr) << error;
  // Opening must not touch a register: an access would show here as wdata, rstatus or rdata.
  EXPECT_EQ(system.log, (std::vector<std::string>{"open /dev/parport0", "claim"}));

  port->write(0, 0x06);
  port->write(1, 0x55);  // the status register is read-only: nothing reaches the port
  EXPECT_EQ(system.written, (std::vector<uint8_t>{0x06}));

  system.status = 0x3F;
  // The byte comes back exactly as the driver gave it, with no status line inverted or masked.
  EXPECT_EQ(port->read(1), 0x3F);
  system.data = 0x05;
  EXPECT_EQ(port->read(0), 0x05);
  EXPECT_EQ(port->read(2), 0xFF) << "the backend has two registers only";

  // Cleared so that the next comparison sees only what destroying the port does.
  system.log.clear();
  port.reset();
  // Release comes before close, because the ioctl needs the descriptor still open.
  EXPECT_EQ(system.log, (std::vector<std::string>{"release", "close"}));
  // The ignored write to register 1 and the read of register 2 are no failures, so neither may
  // produce a message.
  EXPECT_TRUE(system.reports.empty());
}

// ppdev tells of no change of the status lines, so a waiting machine must sample a real port;
// the simulated board changes only when the host changes it.
TEST(ParportDevice, ARealPortOnTheBusMustBeSampled) {
  FakeSystem system;
  std::string error;
  auto port = openParportDevice("/dev/parport0", error, system);
  ASSERT_NE(port, nullptr) << error;
  SimulatedBoard board;
  PortBus bus;
  bus.attach(0x378, board::registerCount, board);
  // Asked before and after the real port is attached, so the change to true can come only from
  // that port.
  EXPECT_FALSE(bus.needsSampling()) << "the simulated board alone";
  bus.attach(0x278, board::registerCount, *port);
  EXPECT_TRUE(bus.needsSampling()) << "with a real port";
}

TEST(ParportDevice, FailedAccessReadsAsFloatingBusAndIsReportedOnce) {
  FakeSystem system;
  std::string error;
  auto port = openParportDevice("/dev/parport0", error, system);
  ASSERT_NE(port, nullptr) << error;
  // Set after the port is open, so that only the register accesses fail.
  system.results[PPRSTATUS] = -EIO;
  system.results[PPWDATA] = -EIO;
  // Differs from FFh, so the reads below show that a failed access does not pass on the driver's
  // value.
  system.status = 0x10;
  EXPECT_EQ(port->read(1), 0xFF) << "FFh carries sensor value 15: no vehicle";
  EXPECT_EQ(port->read(1), 0xFF);
  port->write(0, 0x01);
  // Two failed reads and a failed write give one message in all: the write gets none of its own,
  // although it is another register.
  ASSERT_EQ(system.reports.size(), 1u);
  EXPECT_NE(system.reports[0].find("/dev/parport0: reading the status register failed"),
            std::string::npos)
      << system.reports[0];
  // A stored 0 counts as success, just like an absent entry. The data write stays configured to
  // fail.
  system.results[PPRSTATUS] = 0;
  EXPECT_EQ(port->read(1), 0x10) << "the port works again once the driver answers";
}

// The host's own calls, on paths any machine has.
TEST(ParportDeviceOnLinux, PathsThatAreNoParallelPortAreRefused) {
  namespace fs = std::filesystem;
  ScratchFolder scratch{"parport_test"};
  const fs::path& folder = scratch.path();
  fs::path regular = folder / "regular";
  std::FILE* file = std::fopen(regular.c_str(), "w");
  ASSERT_NE(file, nullptr);
  // Nothing is written; the test needs only an ordinary file that exists.
  std::fclose(file);

  struct Case {
    std::string path;
    const char* expected;
  } const cases[] = {
      {(folder / "missing").string(), "no such device"},
      {folder.string(), "not a parallel port"},
      {regular.string(), "not a parallel port"},
      {"/dev/null", "not a parallel port"},
  };
  // The call without a system object reaches the real kernel. /dev/null is a character device, so
  // unlike the regular file it cannot be refused for its type, only for failing the claim.
  for (const Case& c : cases) {
    std::string error;
    EXPECT_EQ(openParportDevice(c.path, error), nullptr) << c.path;
    EXPECT_EQ(error.rfind(c.path + ": ", 0), 0u) << error;
    EXPECT_NE(error.find(c.expected), std::string::npos) << error;
  }

  // Root may open a file whatever its mode, so the permission case can be tried only as another
  // user.
  if (geteuid() != 0) {
    chmod(regular.c_str(), 0);
    std::string error;
    EXPECT_EQ(openParportDevice(regular.string(), error), nullptr);
    // The same file gave "not a parallel port" above; with mode 0 the open itself fails, before
    // its type can be looked at.
    EXPECT_NE(error.find("permission denied"), std::string::npos) << error;
  }
  // Mode 0 on the file does not prevent this: deleting needs write permission on the folder, not
  // on the file.
  fs::remove_all(folder);
}

}  // namespace
