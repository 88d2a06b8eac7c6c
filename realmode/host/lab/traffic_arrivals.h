// Vehicles arriving on one road: when each comes, and whether it would run a red light. The
// traffic model asks a source for its vehicles one at a time, in order of arrival.
#pragma once

#include <stdint.h>

#include <random>
#include <vector>

#include "realmode/host/text/host_facts.h"

struct Vehicle {
  int64_t arrivesAt;  // microseconds after the traffic started
  bool runsRed;       // runs the light if it arrives while its road is closed
};

class ArrivalSource {
 public:
  virtual ~ArrivalSource() = default;
  // The next vehicle; arrivesAt is never once there are none.
  virtual Vehicle next() = 0;
};

// Random arrivals at a steady mean rate (a Poisson process: the gaps between vehicles are
// exponential), each vehicle a red runner with the given probability. The same seed and road
// give the same vehicles on every machine.
class PoissonArrivals : public ArrivalSource {
 public:
  PoissonArrivals(double vehiclesPerMinute, double redRunnerShare, uint64_t seed, int road);
  Vehicle next() override;

 private:
  double uniform();  // in [0, 1)

  double meanGapMicroseconds_;  // 0: no traffic
  double redRunnerShare_;
  std::mt19937_64 random_;
  double clockMicroseconds_ = 0;  // the last arrival, unrounded
};

// One road's stream of random numbers from a seed, and a fraction in [0, 1) from it: the same
// values from the same seed and road on every machine.
std::mt19937_64 arrivalStream(uint64_t seed, int road);
double unitFraction(std::mt19937_64& random);

// A fixed list of vehicles, in order of arrival: a timeline written out by hand.
class ListedArrivals : public ArrivalSource {
 public:
  explicit ListedArrivals(std::vector<Vehicle> vehicles) : vehicles_(std::move(vehicles)) {}
  Vehicle next() override {
    return next_ < vehicles_.size() ? vehicles_[next_++] : Vehicle{never, false};
  }

 private:
  std::vector<Vehicle> vehicles_;
  size_t next_ = 0;
};
