#pragma once
// Proposed times for a new flight event, taken from the events configured so
// far: a new event comes after the burnout of the motor just ignited, or one
// time step after the last event.

// Release time of a new parachute, and the time of a new stop event.
double DefaultReleaseTime();
// Separation time of a new stage (0 for the first stage of a flight).
double DefaultSeparationTime();
// Ignition time of a new later motor: one time step after the last event.
double DefaultIgnitionTime();
// Burnout of the motor in slot k plus one time step; `fallback` when the slot
// holds no record.
double BurnoutPlusStep(int k, double fallback);
