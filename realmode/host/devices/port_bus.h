// The I/O port address space: devices attached at ranges of addresses. An address with no
// device reads FFh and ignores writes, as on a PC bus with nothing there.
#pragma once

#include <stdint.h>

#include <functional>
#include <vector>

class PortDevice {
 public:
  virtual ~PortDevice() = default;
  virtual uint8_t read(uint16_t offset) = 0;  // offset from the device's base address
  virtual void write(uint16_t offset, uint8_t value) = 0;
};

class PortBus {
 public:
  static constexpr uint8_t floatingBus = 0xFF;
  using WriteListener = std::function<void(uint16_t port, uint8_t value)>;

  // False when the range overlaps a device already attached.
  bool attach(uint16_t base, uint16_t count, PortDevice& device);
  uint8_t in(uint16_t port);
  void out(uint16_t port, uint8_t value);
  // Called after every write, to any address.
  void addWriteListener(WriteListener listener) { listeners_.push_back(std::move(listener)); }

 private:
  struct Mapping {
    uint16_t base;
    uint16_t count;
    PortDevice* device;
  };
  const Mapping* find(uint16_t port) const;

  std::vector<Mapping> mappings_;
  std::vector<WriteListener> listeners_;
};
