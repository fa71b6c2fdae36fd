#pragma once
// The program state the flight targets start each input from: a work folder
// holding copies of the example program folder's data files (the current
// directory and the program directory, so data files a project names are
// found and TRAJ.OUT is written there), an example project put in memory,
// and a flight bounded in time steps.
#include <string>

#include "model/projectfile.h"

namespace fuzz {

// Made once per process and removed at its exit.
const std::string& workFolder();

// The example project data/projects/<name>, opened as File > Open does.
const ProjectConfig& exampleProject(const std::string& name);

// Puts cfg in memory as the configuration, its wind profile included.
void installProject(const ProjectConfig& cfg);

// At most this many time steps a flight target flies.
inline constexpr int kMaxFlightSteps = 2000;

// Flies the configuration in memory as Run Calculation does, stopped after at
// most kMaxFlightSteps time steps. False when the engine refused (with the
// program's error); any other outcome breaks an invariant.
bool flyBounded();

}  // namespace fuzz
