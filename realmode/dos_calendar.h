// The years that DOS's clock takes (functions 2Ah and 2Bh): 1980 to 2099. Named once for the
// date and time dialogue and the host's PC clock. Freestanding, for the DOS build too.
#pragma once

#include <stdint.h>

namespace dosCalendar {
constexpr uint16_t firstYear = 1980;
constexpr uint16_t lastYear = 2099;
}  // namespace dosCalendar
