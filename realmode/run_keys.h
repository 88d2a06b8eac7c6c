// The keys of crossing's menus and of a run, named once for the program and for the host's
// views of it (the board panel's legend, the trace, the operator of a simulated run). Lower
// case only: Caps Lock's "A", "S" and "Q" are other keys. Freestanding, for the DOS build too.
#pragma once

#include <stdint.h>

namespace menuKeys {
// The main menu.
constexpr uint8_t startSignal = '1';
constexpr uint8_t configuration = '2';
constexpr uint8_t leave = '3';
// The configuration menu.
constexpr uint8_t dateTime = '1';
constexpr uint8_t selectPort = '2';
constexpr uint8_t back = '3';
// The port selection: LPT1 to LPT4 by the keys from this one on.
constexpr uint8_t firstPort = '1';
}  // namespace menuKeys

namespace runKeys {
constexpr uint8_t vehicleLO = 'a';
constexpr uint8_t vehicleNS = 's';
constexpr uint8_t quit = 'q';
}  // namespace runKeys
