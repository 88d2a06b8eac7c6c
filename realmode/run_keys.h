// The keys that a run of crossing acts on, named once for the program and for the host's
// views of a run (the board panel's legend, the trace). Lower case only: Caps Lock's "A", "S"
// and "Q" are other keys.
#pragma once

#include <stdint.h>

namespace runKeys {
constexpr uint8_t vehicleLO = 'a';
constexpr uint8_t vehicleNS = 's';
constexpr uint8_t quit = 'q';
}  // namespace runKeys
