// The base addresses of the PC's four parallel ports, LPT1 to LPT4: where the programs look for
// the traffic-light board and where the host machine puts its devices. The registers from a
// base are the board's, in board_protocol.h. Freestanding, for the DOS build too.
#pragma once

#include <stdint.h>

namespace parallel_ports {
constexpr uint16_t lpt1 = 0x378;
constexpr uint16_t lpt2 = 0x278;
constexpr uint16_t lpt3 = 0x3BC;
constexpr uint16_t lpt4 = 0x2BC;
constexpr uint16_t lpts[] = {lpt1, lpt2, lpt3, lpt4};  // LPT1 first
}  // namespace parallel_ports
