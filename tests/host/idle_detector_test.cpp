// What a poll pass changed, as the idle detector tells it: only a pass that saw the same tick
// count, no key and the same port values, and did nothing else, lets the machine wait.
#include "realmode/host/machine/idle_detector.h"

#include <gtest/gtest.h>

#include <map>
#include <vector>

namespace {

constexpr uint16_t statusPort = 0x379;
constexpr uint8_t noVehicle = 0x00;
// The cases build on this count: settledTicks + 1 is the tick moving on, and 0 stands for the
// count after a wrap, so this value must not be 0 itself.
constexpr uint16_t settledTicks = 5;

// One call on the detector. Only portRead uses port and value; their defaults make a bare
// {Step::portRead} repeat the read that settled() has already made, so it counts as no change.
struct Step {
  enum Kind { pollFindsNothing, pollFindsKey, portRead, activity } kind;
  uint16_t port = statusPort;
  uint8_t value = noVehicle;
};

struct PassCase {
  const char* what;
  std::vector<Step> pass;
  uint16_t ticks;  // read at the end of the pass
  // Handed to ticksRead with the count: a key that waits although no poll in the pass has seen it.
  bool keysPending;
  PassChange expected;
};

const Step quietPoll{Step::pollFindsNothing};
const Step quietRead{Step::portRead};

// Every pass here follows settled(), so it is compared with tick count 5 and value 00h on port
// 379h. The last two rows fix which change is named when several come together: the tick before
// the key, the key before the lines.
const PassCase passCases[] = {
    {"nothing changed", {quietPoll, quietRead}, settledTicks, false, PassChange::nothing},
    {"no poll and no read at all", {}, settledTicks, false, PassChange::nothing},
    {"the tick count moved on", {quietPoll, quietRead}, settledTicks + 1, false, PassChange::tick},
    {"the tick count wrapped", {quietPoll, quietRead}, 0, false, PassChange::tick},
    {"a key was taken", {{Step::pollFindsKey}, quietRead}, settledTicks, false, PassChange::key},
    {"a key is pending at the tick read",
     {quietPoll, quietRead},
     settledTicks,
     true,
     PassChange::key},
    {"the sensor lines changed",
     {quietPoll, {Step::portRead, statusPort, 0x10}},
     settledTicks,
     false,
     PassChange::statusLines},
    {"a port read for the first time",
     {quietPoll, quietRead, {Step::portRead, 0x37A, noVehicle}},
     settledTicks,
     false,
     PassChange::statusLines},
    {"lines changed and changed back within the pass",
     {{Step::portRead, statusPort, 0x10}, quietRead},
     settledTicks,
     false,
     PassChange::statusLines},
    {"the program wrote something",
     {quietPoll, {Step::activity}},
     settledTicks,
     false,
     PassChange::activity},
    {"a tick and a key: the tick is named",
     {{Step::pollFindsKey}, quietRead},
     settledTicks + 1,
     false,
     PassChange::tick},
    {"a key and new lines: the key is named",
     {{Step::pollFindsKey}, {Step::portRead, statusPort, 0x30}},
     settledTicks,
     false,
     PassChange::key},
};

void apply(IdleDetector& detector, const Step& step) {
  switch (step.kind) {
    case Step::pollFindsNothing:
      return detector.keyPolled(false);
    case Step::pollFindsKey:
      return detector.keyPolled(true);
    case Step::portRead:
      return detector.portRead(step.port, step.value);
    case Step::activity:
      return detector.activity();
  }
}

// The tick read closes the pass, so it comes after all the steps, and its answer covers what they
// reported.
PassChange runPass(IdleDetector& detector, const std::vector<Step>& pass, uint16_t ticks,
                   bool keysPending) {
  for (const Step& step : pass) apply(detector, step);
  return detector.ticksRead(ticks, keysPending);
}

// A detector that has seen the tick count settledTicks and no vehicle on the status port.
IdleDetector settled() {
  IdleDetector detector;
  // This first pass is itself reported as a change; the result is dropped, as only the remembered
  // values matter.
  runPass(detector, {quietPoll, quietRead}, settledTicks, false);
  return detector;
}

TEST(IdleDetector, NamesWhatAPassChanged) {
  for (const PassCase& c : passCases) {
    IdleDetector detector = settled();
    EXPECT_EQ(runPass(detector, c.pass, c.ticks, c.keysPending), c.expected) << c.what;
  }
}

TEST(IdleDetector, TheFirstPassIsNeverIdle) {
  IdleDetector detector;
  EXPECT_EQ(runPass(detector, {quietPoll, quietRead}, settledTicks, false), PassChange::tick);
  EXPECT_EQ(runPass(detector, {quietPoll, quietRead}, settledTicks, false), PassChange::nothing);
}

// The pass after a change compares with what that pass saw last, so it is idle again.
TEST(IdleDetector, AChangeCountsForItsOwnPassOnly) {
  for (const PassCase& c : passCases) {
    // A pending key is an argument of the tick read and not a step; with false passed below, that
    // case would have no change left to follow.
    if (c.expected == PassChange::nothing || c.keysPending) continue;
    IdleDetector detector = settled();
    runPass(detector, c.pass, c.ticks, false);
    // A later read of the same port replaces the earlier one: 10h and then 00h on 379h leaves 00h,
    // the value the next pass must repeat to be idle.
    std::map<uint16_t, uint8_t> lastValues;
    for (const Step& step : c.pass)
      if (step.kind == Step::portRead) lastValues[step.port] = step.value;
    std::vector<Step> again{quietPoll};
    for (auto [port, value] : lastValues) again.push_back({Step::portRead, port, value});
    EXPECT_EQ(runPass(detector, again, c.ticks, false), PassChange::nothing) << c.what;
  }
}

}  // namespace
