// One simulation run: the lights on the port, the policy, the phases counted down second by
// second, until "q".
#pragma once

// Returns with the cursor at row 24, column 0 and no key pending.
void runSimulation();
// Gives the green to the other road: its counter is cleared and shown, then the lights change.
void switchPhase();
// Sets the level from the two counters (unless countNS is 0) and shows it.
void updatePolicy();
// 18 ticks of the clock, polling the sensors the whole time.
void pauseOneSecond();
