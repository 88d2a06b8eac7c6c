#include "realmode/host/devices/parport_device.h"

#include <errno.h>
#include <fcntl.h>
#include <grp.h>
#include <linux/ppdev.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/time.h>
#include <unistd.h>

#include <cstring>
#include <fstream>

#include "realmode/board_protocol.h"
#include "realmode/host/text/board_words.h"
#include "realmode/host/text/message_text.h"
#include "realmode/host/text/standard_streams.h"
#include "realmode/host/text/translate.h"

namespace {

constexpr uint8_t floatingBus = PortBus::floatingBus;

const char* const loadModules =
    N_("load the parport_pc and ppdev modules (sudo modprobe parport_pc ppdev) or check the path");
const char* const notAParallelPort =
    N_("not a parallel port; give a ppdev device such as /dev/parport0");

// A claim not had within this time is taken as held by another program, and the user told.
constexpr int claimNoticeMilliseconds = 100;

volatile sig_atomic_t claimTimerExpired = 0;
void onClaimTimer(int) { claimTimerExpired = 1; }

// SIGALRM, unblocked and caught without SA_RESTART, from an interval timer: an expiry ends the
// claim's wait in the kernel with EINTR, and one comes again when the first expiry fell before
// the wait began. Everything is put back as it was when the wait ends.
class ClaimTimer {
 public:
  explicit ClaimTimer(int milliseconds) {
    struct sigaction wake {};
    wake.sa_handler = onClaimTimer;
    sigemptyset(&wake.sa_mask);
    sigaction(SIGALRM, &wake, &previousAction_);
    sigset_t alarm;
    sigemptyset(&alarm);
    sigaddset(&alarm, SIGALRM);
    sigprocmask(SIG_UNBLOCK, &alarm, &previousMask_);
    claimTimerExpired = 0;
    itimerval timer{};
    timer.it_value = {milliseconds / 1000, (milliseconds % 1000) * 1000};
    timer.it_interval = {0, 20 * 1000};
    setitimer(ITIMER_REAL, &timer, nullptr);
  }
  ~ClaimTimer() {
    itimerval off{};
    setitimer(ITIMER_REAL, &off, nullptr);
    sigprocmask(SIG_SETMASK, &previousMask_, nullptr);
    sigaction(SIGALRM, &previousAction_, nullptr);
  }
  ClaimTimer(const ClaimTimer&) = delete;
  ClaimTimer& operator=(const ClaimTimer&) = delete;

 private:
  struct sigaction previousAction_ {};
  sigset_t previousMask_{};
};

class LinuxParportSystem : public ParportSystem {
 public:
  int open(const std::string& path) override {
    // Without waiting, so that a device that waits at its open (a serial line named by
    // mistake) cannot hold the program; the ppdev calls used here do not depend on it.
    int fd = ::open(path.c_str(), O_RDWR | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
    return fd >= 0 ? fd : -errno;
  }
  int ioctl(int fd, unsigned long request, void* argument) override {
    return ::ioctl(fd, request, argument) == 0 ? 0 : -errno;
  }
  // PPCLAIM sleeps in the kernel until the holder releases the port; only a signal ends it. It
  // is not repeated after an interruption: the kernel would put the device on the port's wait
  // list a second time, and crash when the holder releases the port.
  int claim(int fd, int milliseconds) override {
    ClaimTimer timer(milliseconds);
    int result = ::ioctl(fd, PPCLAIM) == 0 ? 0 : -errno;
    return result == -EINTR && claimTimerExpired ? -ETIMEDOUT : result;
  }
  // ppdev's minor number is the port's number; the kernel tells its base address in decimal.
  std::string portName(int fd) override {
    struct stat info;
    if (fstat(fd, &info) != 0) return "";
    std::string port = "parport" + std::to_string(minor(info.st_rdev));
    std::ifstream baseAddress("/proc/sys/dev/parport/" + port + "/base-addr");
    unsigned base = 0;
    if (!(baseAddress >> base)) return port;
    return port + " at " + hexAddress(static_cast<uint16_t>(base));
  }
  bool isCharacterDevice(int fd) override {
    struct stat info;
    return fstat(fd, &info) == 0 && S_ISCHR(info.st_mode);
  }
  void close(int fd) override { ::close(fd); }
  std::string ownerGroup(const std::string& path) override {
    struct stat info;
    if (stat(path.c_str(), &info) != 0) return "";
    const group* owner = getgrgid(info.st_gid);
    return owner ? owner->gr_name : "";
  }
  void report(const std::string& message) override { reportError(message); }
};

std::string permissionAdvice(ParportSystem& system, const std::string& path) {
  std::string group = system.ownerGroup(path);
  if (group.empty() || group == "root")
    return _("ask the administrator for read and write access to it");
  return formatted(_("join the group that owns it (sudo usermod -aG %s $USER), then log in again"),
                   group.c_str());
}

std::string openFailure(ParportSystem& system, const std::string& path, int err) {
  switch (err) {
    case ENOENT:
      return formatted(_("%s: no such device; %s"), path.c_str(), _(loadModules));
    case ENXIO:
    case ENODEV:
      return formatted(_("%s: no parallel port behind this device; %s"), path.c_str(),
                       _(loadModules));
    case EACCES:
    case EPERM:
      return formatted(_("%s: permission denied; %s"), path.c_str(),
                       permissionAdvice(system, path).c_str());
    case EISDIR:
      return path + ": " + _(notAParallelPort);
    default:
      return formatted(_("%s: cannot open: %s"), path.c_str(), std::strerror(err));
  }
}

// "/dev/parport0 (parport0 at 378h)": the device, and the port when the kernel tells it.
std::string deviceAndPort(ParportSystem& system, int fd, const std::string& path) {
  std::string port = system.portName(fd);
  return port.empty() ? path : path + " (" + port + ")";
}

std::string claimFailure(ParportSystem& system, int fd, const std::string& path, int err) {
  if (err == ENOTTY || err == EINVAL) return path + ": " + _(notAParallelPort);
  if (err == ETIMEDOUT)
    return formatted(_("%s: another program still holds the port; gave up after %d s (end that "
                       "program, or give another device)"),
                     deviceAndPort(system, fd, path).c_str(), claimWaitSeconds);
  return formatted(_("%s: cannot claim the port: %s; check that no other program holds it"),
                   path.c_str(), std::strerror(err));
}

// Holds the claim from construction to destruction.
class ParportDevice : public PortDevice {
 public:
  ParportDevice(ParportSystem& system, int fd, std::string path)
      : system_(system), fd_(fd), path_(std::move(path)) {}
  ~ParportDevice() override {
    // The release needs the descriptor, so it comes before the close.
    system_.ioctl(fd_, PPRELEASE, nullptr);
    system_.close(fd_);
  }

  uint8_t read(uint16_t offset) override {
    unsigned char value = floatingBus;
    if (offset == board::dataRegister) access(PPRDATA, &value, N_("reading the data register"));
    if (offset == board::statusRegister)
      access(PPRSTATUS, &value, N_("reading the status register"));
    return value;
  }

  void write(uint16_t offset, uint8_t value) override {
    unsigned char data = value;
    if (offset == board::dataRegister) access(PPWDATA, &data, N_("writing the data register"));
  }

  // ppdev tells of no change of the status lines: a vehicle's pulse must be sampled.
  bool changesOnItsOwn() const override { return true; }

 private:
  // A failed read leaves value as it was: the floating bus.
  void access(unsigned long request, unsigned char* value, const char* what) {
    unsigned char result = *value;
    int err = system_.ioctl(fd_, request, &result);
    if (err == 0) {
      *value = result;
      return;
    }
    if (reported_) return;
    reported_ = true;
    // TRANSLATORS: the device, what failed (such as "reading the data register"), why.
    system_.report(formatted(_("%s: %s failed: %s; further failures are not reported"),
                             path_.c_str(), _(what), std::strerror(-err)));
  }

  // A reference, so the system must outlive the device.
  ParportSystem& system_;
  int fd_;
  std::string path_;
  bool reported_ = false;
};

}  // namespace

ParportSystem& linuxParportSystem() {
  static LinuxParportSystem system;
  return system;
}

std::unique_ptr<PortDevice> openParportDevice(const std::string& path, std::string& error) {
  return openParportDevice(path, error, linuxParportSystem());
}

std::unique_ptr<PortDevice> openParportDevice(const std::string& path, std::string& error,
                                              ParportSystem& system) {
  int fd = system.open(path);
  if (fd < 0) {
    error = openFailure(system, path, -fd);
    return nullptr;
  }
  if (!system.isCharacterDevice(fd)) {
    system.close(fd);
    error = path + ": " + _(notAParallelPort);
    return nullptr;
  }
  int err = system.claim(fd, claimNoticeMilliseconds);
  if (err == -ETIMEDOUT) {
    system.report(formatted(_("%s: another program holds the port; waiting up to %d s for it"),
                            deviceAndPort(system, fd, path).c_str(), claimWaitSeconds));
    // An interrupted claim is not repeated on its descriptor: the rest of the wait on a new one.
    system.close(fd);
    fd = system.open(path);
    if (fd < 0) {
      error = openFailure(system, path, -fd);
      return nullptr;
    }
    err = system.claim(fd, claimWaitSeconds * 1000 - claimNoticeMilliseconds);
  }
  if (err != 0) {
    error = claimFailure(system, fd, path, -err);
    system.close(fd);
    return nullptr;
  }
  return std::make_unique<ParportDevice>(system, fd, path);
}
