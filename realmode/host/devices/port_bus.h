// The I/O port address space: devices attached at ranges of addresses. An address with no
// device reads FFh and ignores writes, as on a PC bus with nothing there. Taps watch the
// accesses (a trace, the lab's observer, a test's log) without standing between the program
// and the devices.
#pragma once

#include <stdint.h>

#include <functional>
#include <vector>

#include "realmode/host/text/host_facts.h"

class PortDevice {
 public:
  virtual ~PortDevice() = default;
  virtual uint8_t read(uint16_t offset) = 0;  // offset from the device's base address
  virtual void write(uint16_t offset, uint8_t value) = 0;
  // Whether what the device reads can change at any moment without the host's knowing (a real
  // port's sensor lines), so that a waiting machine must look at it again and again.
  virtual bool changesOnItsOwn() const { return false; }
  // The PC's microseconds from now until what the device reads changes by a schedule of its
  // own (a vehicle on the simulated board's sensor), or never.
  virtual int64_t microsecondsUntilChange() const { return never; }
};

class PortBus {
 public:
  static constexpr uint8_t floatingBus = 0xFF;
  // Told of an access once it is done: the address, and the value read or written.
  using Tap = std::function<void(uint16_t port, uint8_t value)>;

  // False when the range overlaps a device already attached.
  bool attach(uint16_t base, uint16_t count, PortDevice& device);
  uint8_t in(uint16_t port);
  void out(uint16_t port, uint8_t value);
  // Whether any device attached changes on its own.
  bool needsSampling() const;
  // The earliest change that a device has scheduled (PortDevice::microsecondsUntilChange).
  int64_t microsecondsUntilChange() const;
  // Each read and each write, at any address, goes to every tap of its kind in the order added.
  void addReadTap(Tap tap) { readTaps_.push_back(std::move(tap)); }
  void addWriteTap(Tap tap) { writeTaps_.push_back(std::move(tap)); }

 private:
  struct Mapping {
    uint16_t base;
    uint16_t count;
    PortDevice* device;
  };
  const Mapping* find(uint16_t port) const;

  std::vector<Mapping> mappings_;
  std::vector<Tap> readTaps_;
  std::vector<Tap> writeTaps_;
};
