#pragma once
// Where the wind profile that a flight with its wind "File" flies through came
// from (a file, the project, the Balloon Tracker's calculation), and the wind
// choice as a whole, so that a dialog can put it back when it is cancelled.
#include <string>

#include "model/windprofile.h"

namespace Globals {
// The shared profile is the Balloon Tracker's calculation; a profile read from
// a file or a project clears it.
inline bool WindProfileFromTracker = false;
}  // namespace Globals

namespace orvane {

// What the user is told about the profile of a wind "File": "from NAME.WPR"
// (the file's name without its folder), "embedded in the project", "from the
// Balloon Tracker", or "no file read". Empty for a constant wind.
std::string WindProfileSource();

// The wind choice with everything it flies: the type, the profile's file name,
// comment, points and last index, and where the profile came from.
struct WindChoice {
  bool fromFile = false;
  std::string fileName;
  std::string comment;
  Tprofile profile;
  int last = 0;
  bool fromTracker = false;
};
WindChoice CaptureWindChoice();
void RestoreWindChoice(const WindChoice& choice);

}  // namespace orvane
