// The keys of crossing's main menu and of a run, named once for the program and for the host's
// views of it (the board panel's legend, the trace, the operator of a simulated run). Lower
// case only: Caps Lock's "A", "S" and "Q" are other keys. Freestanding, for the DOS build too.
#pragma once

#include <stdint.h>

namespace menuKeys {
constexpr uint8_t startSignal = '1';
constexpr uint8_t configuration = '2';
constexpr uint8_t leave = '3';
}  // namespace menuKeys

namespace runKeys {
constexpr uint8_t vehicleLO = 'a';
constexpr uint8_t vehicleNS = 's';
constexpr uint8_t quit = 'q';
}  // namespace runKeys
