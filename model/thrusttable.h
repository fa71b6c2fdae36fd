#pragma once
// A motor's thrust table: built from propellant weight, specific impulse and
// burning time ("Rectangular", "Triangular"), or resampled from a thrust curve
// file (.THR) to the time step. Sample i is the thrust i * TimeStep seconds
// after ignition; every sample after the last one of the burn is 0.
//
// Thrust curve file, lines ending in CR LF:
//   1      comment (not used)
//   2      propellant weight, kg
//   3      nozzle exit area, mm^2
//   4      remanence, % of the propellant weight
//   5...   time (s) and thrust (N), times rising, at least two lines
// Each value line holds its number first; the rest of a line is ignored.
//
// Every operation either succeeds completely or throws and leaves the motor
// exactly as it was.
#include "model/records.h"

namespace orvane {

// Types 0 (Rectangular) and 1 (Triangular): fills Thrust[0..Steps] and
// TotalImpulse from PropellantWeight, SpecificImpulse and the sea-level
// gravity at `latitude`. Any other type (2, File) changes nothing.
// Callers pass Steps = Trunc(BurnTime / TimeStep).
// Throws CalcError when Steps is below 1 or the time step is not positive,
// RangeError when Steps exceeds 8000 (the table holds 8001 samples).
void BuildThrustTable(TMotorRec& motor, int motorType, int steps, double timeStep, double latitude);

// Reads the thrust curve file named by motor.ThrustFileName and sets
// PropellantWeight, NozzleExitArea, Remanence, BurnTime, Thrust,
// TotalImpulse and SpecificImpulse. MotorType, IgnitionTime and
// ThrustFileName stay as they are.
// Throws FileError (cannot open, a folder), FormatError naming file and line
// (a word where a number stands, fewer than two data lines, a time that does
// not rise above the one before), RangeError (curve longer than 8000 time
// steps), CalcError (time step not positive, no propellant weight).
void ReadThrustFile(TMotorRec& motor, double timeStep, double latitude);

// The same on Globals::CurrentMotor with Globals::TimeStep and
// Globals::Latitude, the way the dialogs and the table rebuild call them.
// Throw CalcError when no motor is designated.
void BuildThrustTable(int motorType, int steps);
void ReadThrustFile();

}  // namespace orvane
