// A real PC parallel port on Linux, reached through the ppdev driver (/dev/parportN): the
// claim, the data register written with PPWDATA and the status register read with PPRSTATUS,
// never raw port I/O. It sits on the port bus with the simulated board's register layout:
// data at offset 0, status at offset 1.
#pragma once

#include <stdint.h>

#include <memory>
#include <string>

#include "realmode/host/devices/port_bus.h"

// The few system calls the backend makes, so that its logic can be tested with a fake.
// Results follow the kernel's convention: a negative errno on failure.
class ParportSystem {
 public:
  virtual ~ParportSystem() = default;
  virtual int open(const std::string& path) = 0;  // file descriptor, or -errno
  virtual int ioctl(int fd, unsigned long request, void* argument) = 0;  // 0, or -errno
  // PPCLAIM, waiting at most milliseconds while another program holds the port: 0, -ETIMEDOUT
  // when it still holds it then, or -errno.
  virtual int claim(int fd, int milliseconds) = 0;
  // Which port the device is, as "parport0 at 378h", or "" when it cannot be told.
  virtual std::string portName(int fd) = 0;
  virtual bool isCharacterDevice(int fd) = 0;
  virtual void close(int fd) = 0;
  // Name of the group that owns path, or "" when it cannot be told.
  virtual std::string ownerGroup(const std::string& path) = 0;
  // A problem met while running (a register access that failed), for the user: stderr.
  virtual void report(const std::string& message) = 0;
};

// The host's own system calls.
ParportSystem& linuxParportSystem();

// Opens a Linux parallel-port device (e.g. /dev/parport0) through ppdev and claims it. Released
// and closed when destroyed. On failure: nullptr, and in error one complete line that names the
// device and says what to do (without the program's name, which the caller puts in front).
// While another program holds the port, the claim waits for it up to claimWaitSeconds, and says
// so through the system's report() once the claim has not come at once.
// A register access that fails later is reported once through the system's report(); a failed
// status read then reads as a floating bus (FFh), which is no vehicle.
constexpr int claimWaitSeconds = 2;
std::unique_ptr<PortDevice> openParportDevice(const std::string& path, std::string& error);
std::unique_ptr<PortDevice> openParportDevice(const std::string& path, std::string& error,
                                              ParportSystem& system);
