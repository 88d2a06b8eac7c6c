// The port bus, its taps, and the simulated board on it with its sensor pulses.
#include "realmode/host/devices/port_bus.h"

#include <gtest/gtest.h>

#include <string>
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

TEST(PortBus, TapsSeeEveryAccessAfterIt) {
  PortBus bus;
  SimulatedBoard board;
  ASSERT_TRUE(bus.attach(0x378, board::registerCount, board));
  board.setSensorLines(board::sensorsVehicleLO);
  std::vector<std::string> seen;
  auto note = [&](const char* kind) {
    return [&seen, &board, kind](uint16_t port, uint8_t value) {
      seen.push_back(kind + std::to_string(port) + "=" + std::to_string(value) + " lamps " +
                     std::to_string(board.lamps()));
    };
  };
  bus.addWriteTap(note("out "));
  bus.addReadTap(note("in "));
  bus.addWriteTap(note("second out "));
  bus.out(0x378, 0x02);
  bus.in(0x379);
  bus.out(0x2BC, 0x01);  // no device there
  bus.in(0x2BD);
  const std::vector<std::string> expected{"out 888=2 lamps 2",        "second out 888=2 lamps 2",
                                          "in 889=16 lamps 2",        "out 700=1 lamps 2",
                                          "second out 700=1 lamps 2", "in 701=255 lamps 2"};
  EXPECT_EQ(seen, expected);
}

// A vehicle's pulse on the board's sensor lines lasts half a second of the PC's time, over the
// lines set and over an earlier pulse; the board tells its end as its next change.
TEST(SimulatedBoard, APulseStandsHalfASecondOverTheLinesSet) {
  int64_t now = 0;
  SimulatedBoard board([&] { return now; });
  auto sensors = [&] { return board.read(board::statusRegister) >> board::sensorShift; };
  EXPECT_EQ(board.microsecondsUntilChange(), never);
  board.setSensorLines(board::sensorsVehicleLO);
  now = 1000;
  board.pulse(board::sensorsVehicleNS);
  EXPECT_EQ(sensors(), board::sensorsVehicleNS);
  now += 200000;
  board.pulse(board::sensorsVehicleLO, 1000 + 100000);  // a vehicle that passed meanwhile
  EXPECT_EQ(sensors(), board::sensorsVehicleLO) << "the latest vehicle shows";
  board.pulse(board::sensorsVehicleNS, 1000);  // told late: hidden by the later one
  EXPECT_EQ(board.microsecondsUntilChange(), 101000 + sensorPulseMicroseconds - now);
  now = 101000 + sensorPulseMicroseconds - 1;
  EXPECT_EQ(sensors(), board::sensorsVehicleLO);
  now += 1;
  EXPECT_EQ(board.microsecondsUntilChange(), 0) << "an end that no read has seen";
  EXPECT_EQ(sensors(), board::sensorsVehicleLO) << "the lines set, again";
  board.setSensorLines(board::sensorsNone);
  EXPECT_EQ(sensors(), board::sensorsNone);
  EXPECT_EQ(board.microsecondsUntilChange(), never);
  board.pulse(board::sensorsVehicleNS, now - sensorPulseMicroseconds);  // over before any read
  EXPECT_EQ(sensors(), board::sensorsNone);
  EXPECT_EQ(board.microsecondsUntilChange(), never);
}

}  // namespace
