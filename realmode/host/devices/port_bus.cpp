/*
 * Routes each port access to the device whose range holds the address, then tells the taps.
 * attach() refuses overlaps, so find() has at most one match and the order of attaching does not
 * affect it.
 */
#include "realmode/host/devices/port_bus.h"

#include <algorithm>

bool PortBus::attach(uint16_t base, uint16_t count, PortDevice& device) {
  // The sums are computed as int, so a range that ends at FFFFh does not wrap to 0. Ranges that
  // only touch, such as 378h-37Ah and 37Bh, do not overlap.
  for (const Mapping& m : mappings_)
    if (base < m.base + m.count && m.base < base + count) return false;
  mappings_.push_back(Mapping{base, count, &device});
  return true;
}

const PortBus::Mapping* PortBus::find(uint16_t port) const {
  for (const Mapping& m : mappings_)
    if (port >= m.base && port - m.base < m.count) return &m;
  return nullptr;
}

bool PortBus::needsSampling() const {
  return std::any_of(mappings_.begin(), mappings_.end(),
                     [](const Mapping& m) { return m.device->changesOnItsOwn(); });
}

int64_t PortBus::microsecondsUntilChange() const {
  int64_t earliest = never;
  for (const Mapping& m : mappings_)
    earliest = std::min(earliest, m.device->microsecondsUntilChange());
  return earliest;
}

uint8_t PortBus::in(uint16_t port) {
  const Mapping* m = find(port);
  uint8_t value = m ? m->device->read(static_cast<uint16_t>(port - m->base)) : floatingBus;
  for (const Tap& tap : readTaps_) tap(port, value);
  return value;
}

void PortBus::out(uint16_t port, uint8_t value) {
  if (const Mapping* m = find(port)) m->device->write(static_cast<uint16_t>(port - m->base), value);
  for (const Tap& tap : writeTaps_) tap(port, value);
}
