#include "realmode/host/lab/actuated_control.h"

#include <algorithm>

namespace {

class Controller {
 public:
  Controller(CrossingTraffic& traffic, const ActuatedSettings& settings)
      : traffic_(traffic), settings_(settings) {
    traffic_.onPassing([this](const Passing& passing) {
      if (passing.road == green_ && !passing.redRunner) lastCrossing_ = passing.at;
    });
  }

  void run(int64_t duration, std::vector<int64_t>& changes) {
    traffic_.setLamps(0, true, false);
    for (;;) {
      noteCall();
      int64_t end = std::min(greenEndAt(), duration);
      int64_t next = traffic_.nextChangeAt();
      if (next < end) {
        traffic_.advanceTo(next);
        continue;
      }
      if (end == duration) break;
      traffic_.advanceTo(end);
      noteCall();
      if (greenEndAt() > end) continue;  // a vehicle crossed at the very instant
      green_ = 1 - green_;
      greenFrom_ = lastCrossing_ = end;
      callFrom_ = never;
      traffic_.setLamps(end, green_ == trafficLO, green_ == trafficNS);
      changes.push_back(end);
    }
    traffic_.finish(duration);
  }

 private:
  // The other road has a vehicle waiting from the instant the controller first sees it.
  void noteCall() {
    if (callFrom_ == never && traffic_.queueLength(1 - green_) > 0)
      callFrom_ = std::max(traffic_.now(), greenFrom_);
  }

  // When the green ends if no vehicle crosses before: never without a call; at once when a
  // call comes to a green that has already gapped out while it rested.
  int64_t greenEndAt() const {
    if (callFrom_ == never) return never;
    int64_t earliest = greenFrom_ + settings_.minimumGreenMicroseconds;
    int64_t gapOut = std::max(lastCrossing_ + settings_.passageMicroseconds, earliest);
    int64_t maxOut = std::max(callFrom_ + settings_.maximumGreenMicroseconds, earliest);
    return std::max(std::min(gapOut, maxOut), traffic_.now());
  }

  CrossingTraffic& traffic_;
  const ActuatedSettings& settings_;
  int green_ = trafficLO;
  int64_t greenFrom_ = 0;
  int64_t lastCrossing_ = 0;  // the green's opening counts as one, as a controller's gap timer
  int64_t callFrom_ = never;
};
}  // namespace

ActuatedRun actuatedRun(ArrivalSource& lo, ArrivalSource& ns, int64_t duration,
                        const ActuatedSettings& settings, int64_t lostMicroseconds,
                        int64_t warmUpMicroseconds) {
  CrossingTraffic traffic(lo, ns, lostMicroseconds);
  traffic.measureFrom(warmUpMicroseconds);
  ActuatedRun result;
  Controller(traffic, settings).run(duration, result.changes);
  result.tallies = traffic.tallies();
  return result;
}
