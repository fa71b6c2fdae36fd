/*
 * Describes the origin of the shared wind profile, and copies the wind globals out and back as one
 * value. Capture and restore must cover the same six globals, or a cancelled dialog would leave a
 * mixed state.
 */
#include "model/windsource.h"

#include "model/globals.h"

namespace orvane {

std::string WindProfileSource() {
  using namespace Globals;
  if (!WindFromFile) return {};
  // Tested before the file name, so a name still set does not hide a calculated profile.
  if (WindProfileFromTracker) return "from the Balloon Tracker";
  if (WindProfileFileName == "**") return "embedded in the project";
  const std::string& name = WindProfileFileName;
  // A constant wind's project line leaves "*" (or blanks and "*") here.
  if (name.find_first_not_of(" *") == std::string::npos) return "no file read";
  const size_t slash = name.find_last_of("/\\");
  return "from " + (slash == std::string::npos ? name : name.substr(slash + 1));
}

WindChoice CaptureWindChoice() {
  using namespace Globals;
  // Filled by position: the order must follow the fields of WindChoice.
  return {WindFromFile, WindProfileFileName, WindProfileComment,
          WindProfile,  WindProfileLast,     WindProfileFromTracker};
}

void RestoreWindChoice(const WindChoice& c) {
  using namespace Globals;
  WindFromFile = c.fromFile;
  WindProfileFileName = c.fileName;
  WindProfileComment = c.comment;
  WindProfile = c.profile;
  WindProfileLast = c.last;
  WindProfileFromTracker = c.fromTracker;
}

}  // namespace orvane
