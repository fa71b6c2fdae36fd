#pragma once
// An opened project keeps to the bounds of the dialogs (model/fieldbounds.h):
// a number no dialog would accept is refused with its file, its line, the
// field's caption and the bounds, before the project takes the place of the
// one in memory. A field a dialog does not check (a File motor's burning
// time, a stop time while the flight stops at apogee) is not checked here.
#include <array>
#include <string>
#include <vector>

#include "model/projectfile.h"

// The line of each checked number of a project file, as the reader met it.
struct ProjectLines {
  // Tower length, elevation, altitude, latitude, heading, time step.
  std::array<int, 6> settings{};
  // Wind speed and direction: line 4, or the last parachute line of a file
  // before "03A".
  std::array<int, 2> wind{};
  // Initial altitude, velocity, elevation.
  std::array<int, 3> initial{};
  int stopTime = 0;
  std::array<int, kMaxEvents + 1> eventTimes{};
  // Diameter, weight, low speed drag coefficient, separation time.
  std::vector<std::array<int, 4>> stages;
  // Burning time, propellant weight, specific impulse, nozzle exit area,
  // remanence, ignition time.
  std::vector<std::array<int, 6>> motors;
  // Area, drag coefficient, release time.
  std::vector<std::array<int, 3>> parachutes;
};

// Throws FormatError naming fileName, the line, the field and its bounds for
// the first number (in the order of the file) that its dialog would refuse.
void CheckProjectBounds(const ProjectConfig& cfg, const ProjectLines& lines, const std::string& fileName);
