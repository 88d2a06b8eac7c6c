/*
 * Routes a port access by linear search to the device whose range holds the address and hands it
 * the offset from its base. Since attach refuses overlaps, at most one mapping can match.
 */
#include "realmode/host/devices/port_bus.h"

bool PortBus::attach(uint16_t base, uint16_t count, PortDevice& device) {
  // The sums widen to int, so a range ending at FFFFh does not wrap.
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

uint8_t PortBus::in(uint16_t port) {
  const Mapping* m = find(port);
  return m ? m->device->read(static_cast<uint16_t>(port - m->base)) : floatingBus;
}

void PortBus::out(uint16_t port, uint8_t value) {
  if (const Mapping* m = find(port)) m->device->write(static_cast<uint16_t>(port - m->base), value);
  for (const WriteListener& listener : listeners_) listener(port, value);
}
