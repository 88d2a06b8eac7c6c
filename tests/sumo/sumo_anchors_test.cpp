// SUMO's anchors: run at once in processes of their own they are the anchors run one after the
// other, and each program is SUMO's own (the static ones timed as the program times its greens).
#include "realmode/host/lab/sumo_anchors.h"

#include <gtest/gtest.h>
#include <math.h>
#include <string.h>

#include "realmode/host/lab/sumo_library.h"
#include "realmode/host/rig/crossing_lab_program.h"

namespace {

TEST(SumoAnchors, InProcessesOfTheirOwnTheyAreTheAnchorsRunHere) {
  const SumoScenario scenario = defaultSumoScenario(sumoStepSeconds, 5, SUMO_FOLDER);
  std::vector<SumoProgram> programs;
  for (const SignalPlan& plan : crossingLabProgram().levelPlans)
    programs.push_back(staticProgramOf(plan, timingFrom(0)));
  programs.push_back(actuatedProgram());
  const PerRoad<double> rates = {12, 6};
  const int64_t tenMinutes = 600 * 1000000LL;
  std::vector<SumoAnchor> apart, here;
  std::string error;
  ASSERT_TRUE(runSumoAnchors(scenario, programs, rates, 5, tenMinutes, true, apart, error))
      << error;
  ASSERT_TRUE(runSumoAnchors(scenario, programs, rates, 5, tenMinutes, false, here, error))
      << error;
  ASSERT_EQ(apart.size(), programs.size());
  for (size_t i = 0; i < programs.size(); ++i) {
    EXPECT_GT(here[i].tallies[trafficLO].passed, 50) << i;
    EXPECT_EQ(memcmp(&apart[i], &here[i], sizeof here[i]), 0) << "program " << i;
  }
  // The programs differ: road LO's green share follows each split, the actuated one its own.
  EXPECT_GT(here[0].tallies[trafficLO].greenMicroseconds,
            here[4].tallies[trafficLO].greenMicroseconds);
  EXPECT_EQ(
      here[5].figures.roads[trafficLO].enteredOnRed + here[5].figures.roads[trafficNS].enteredOnRed,
      0);
}

TEST(SumoAnchors, StaticProgramsAreTimedAsTheProgramTimesItsGreens) {
  // 540 BIOS ticks for a "30 s" green: each change at SUMO's step nearest the program's, so
  // that a cycle's length stays within half a step of the program's 1,080 ticks.
  const SumoProgram program = staticProgramOf(crossingLabProgram().levelPlans[2], timingFrom(0));
  const double green = 540 * 65536 / 1193182.0, halfStep = sumoStepSeconds / 2 + 1e-9;
  for (double seconds : {program.greenSeconds[0], program.greenSeconds[1]}) {
    EXPECT_NEAR(seconds, green, 2 * halfStep);
    EXPECT_NEAR(fmod(seconds + 1e-9, sumoStepSeconds), 0, 1e-6) << seconds;
  }
  EXPECT_NEAR(program.greenSeconds[0], green, halfStep);
  EXPECT_NEAR(program.greenSeconds[0] + program.greenSeconds[1], 2 * green, halfStep);
  EXPECT_FALSE(program.actuated);
  const SumoProgram actuated = actuatedProgram();
  EXPECT_TRUE(actuated.actuated);
  EXPECT_EQ(actuated.minGreenSeconds, 10);
  EXPECT_EQ(actuated.maxGreenSeconds, 50);
  EXPECT_EQ(actuated.passingSeconds, 3);
}
}  // namespace
