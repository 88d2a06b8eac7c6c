#include "realmode/host/lab/traffic_arrivals.h"

#include <math.h>

namespace {
constexpr double microsecondsPerMinute = 60e6;
constexpr double twoToMinus53 = 1.0 / 9007199254740992.0;
}  // namespace

// One stream a road, both from the one seed (the seed sequence's algorithm is fixed by the
// language, so a seed means the same vehicles everywhere).
std::mt19937_64 arrivalStream(uint64_t seed, int road) {
  std::seed_seq sequence{static_cast<uint32_t>(seed), static_cast<uint32_t>(seed >> 32),
                         static_cast<uint32_t>(road)};
  return std::mt19937_64(sequence);
}

// The top 53 bits as a fraction: the same value from the same stream on every machine.
double unitFraction(std::mt19937_64& random) {
  return static_cast<double>(random() >> 11) * twoToMinus53;
}

PoissonArrivals::PoissonArrivals(double vehiclesPerMinute, double redRunnerShare, uint64_t seed,
                                 int road)
    : meanGapMicroseconds_(vehiclesPerMinute > 0 ? microsecondsPerMinute / vehiclesPerMinute : 0),
      redRunnerShare_(redRunnerShare),
      random_(arrivalStream(seed, road)) {}

double PoissonArrivals::uniform() { return unitFraction(random_); }

Vehicle PoissonArrivals::next() {
  if (meanGapMicroseconds_ == 0) return Vehicle{never, false};
  clockMicroseconds_ += -log(1.0 - uniform()) * meanGapMicroseconds_;
  bool runsRed = uniform() < redRunnerShare_;
  return Vehicle{llround(clockMicroseconds_), runsRed};
}
