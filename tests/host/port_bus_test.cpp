// The port bus and the simulated board on it.
#include "realmode/host/devices/port_bus.h"

#include <gtest/gtest.h>

#include <vector>

#include "realmode/host/devices/simulated_board.h"

namespace {

// Routes port reads and writes to attached devices by address range, and checks what a program
// sees with and without a device. Each test builds its own bus, so no attachment carries over.
TEST(PortBus, AddressWithoutDeviceReadsFFAndIgnoresWrites) {
  PortBus bus;
  bus.out(0x278, 0x02);
  EXPECT_EQ(bus.in(0x278), 0xFF);
  EXPECT_EQ(bus.in(0x279), 0xFF);
}

TEST(PortBus, BoardDataRegisterHoldsLastWriteAndStatusCarriesSensors) {
  PortBus bus;
  SimulatedBoard board;
  ASSERT_TRUE(bus.attach(0x378, board::registerCount, board));
  bus.out(0x378, 0x06);
  EXPECT_EQ(board.lamps(), 0x06);
  EXPECT_EQ(bus.in(0x378), 0x06);
  board.setSensorLines(board::sensorsVehicleNS);
  EXPECT_EQ(bus.in(0x379) >> 4, 3);
  EXPECT_EQ(bus.in(0x37A), 0xFF) << "the board takes two addresses only";
}

TEST(PortBus, RefusesOverlappingDevices) {
  PortBus bus;
  SimulatedBoard first, second;
  ASSERT_TRUE(bus.attach(0x378, 2, first));
  // Two registers from 379h would cover 379h and 37Ah, and 379h is taken. The refusal must not
  // reserve 37Ah, or the next attach would fail.
  EXPECT_FALSE(bus.attach(0x379, 2, second));
  EXPECT_TRUE(bus.attach(0x37A, 2, second));
}

TEST(PortBus, ListenersSeeEveryWrite) {
  PortBus bus;
  std::vector<std::pair<uint16_t, uint8_t>> seen;
  bus.addWriteListener([&](uint16_t port, uint8_t value) { seen.push_back({port, value}); });
  // No device is attached at 2BCh: a listener hears writes that no device takes.
  bus.out(0x2BC, 0x01);
  ASSERT_EQ(seen.size(), 1u);
  EXPECT_EQ(seen[0].first, 0x2BC);
  EXPECT_EQ(seen[0].second, 0x01);
}

}  // namespace
