// Vehicles from the keys "a" and "s" and from the sensor lines; counts and infractions.
#pragma once

// Set when a poll takes "q": the run ends at its next quit check.
extern bool quitTaken;

// One look at the keyboard and, unless a vehicle key was taken, at the sensor lines. Never
// waits. A sensor reports a vehicle once when its value (1 or 3) first appears; the lines
// going back to another value re-arm it.
void pollSensors();
void onVehicleLO();
void onVehicleNS();
void signalInfraction();
