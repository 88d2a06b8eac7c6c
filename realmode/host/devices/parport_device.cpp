#include "realmode/host/devices/parport_device.h"

#include <errno.h>
#include <fcntl.h>
#include <grp.h>
#include <linux/ppdev.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstring>

#include "realmode/board_protocol.h"
#include "realmode/host/text/standard_streams.h"

namespace {

constexpr uint8_t floatingBus = PortBus::floatingBus;

const char* const loadModules =
    "load the parport_pc and ppdev modules (sudo modprobe parport_pc ppdev) or check the path";
const char* const notAParallelPort =
    "not a parallel port; give a ppdev device such as /dev/parport0";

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
    return "ask the administrator for read and write access to it";
  return "join the group that owns it (sudo usermod -aG " + group + " $USER), then log in again";
}

std::string openFailure(ParportSystem& system, const std::string& path, int err) {
  switch (err) {
    case ENOENT:
      return path + ": no such device; " + loadModules;
    case ENXIO:
    case ENODEV:
      return path + ": no parallel port behind this device; " + loadModules;
    case EACCES:
    case EPERM:
      return path + ": permission denied; " + permissionAdvice(system, path);
    case EISDIR:
      return path + ": " + notAParallelPort;
    default:
      return path + ": cannot open: " + std::strerror(err);
  }
}

std::string claimFailure(const std::string& path, int err) {
  if (err == ENOTTY || err == EINVAL) return path + ": " + notAParallelPort;
  return path + ": cannot claim the port: " + std::strerror(err) +
         "; check that no other program holds it";
}

// Holds the claim from construction to destruction.
class ParportDevice : public PortDevice {
 public:
  ParportDevice(ParportSystem& system, int fd, std::string path)
      : system_(system), fd_(fd), path_(std::move(path)) {}
  ~ParportDevice() override {
    system_.ioctl(fd_, PPRELEASE, nullptr);
    system_.close(fd_);
  }

  uint8_t read(uint16_t offset) override {
    unsigned char value = floatingBus;
    if (offset == board::dataRegister) access(PPRDATA, &value, "reading the data register");
    if (offset == board::statusRegister) access(PPRSTATUS, &value, "reading the status register");
    return value;
  }

  void write(uint16_t offset, uint8_t value) override {
    unsigned char data = value;
    if (offset == board::dataRegister) access(PPWDATA, &data, "writing the data register");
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
    system_.report(path_ + ": " + what + " failed: " + std::strerror(-err) +
                   "; further failures are not reported");
  }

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
    error = path + ": " + notAParallelPort;
    return nullptr;
  }
  if (int err = system.ioctl(fd, PPCLAIM, nullptr); err != 0) {
    system.close(fd);
    error = claimFailure(path, -err);
    return nullptr;
  }
  return std::make_unique<ParportDevice>(system, fd, path);
}
