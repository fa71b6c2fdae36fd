#pragma once
// The shared wind profile and the wind lookup by height.
//
// A loaded profile holds its points from index 0 up to WindProfileLast
// (at most 2000 points, altitudes ascending, metres above the site), then a
// sentinel point at 120000 m with the last point's wind, so that wind goes on
// above the profile. Every slot above the sentinel is 0.
//
// Wind profile file (.WPR), lines ending in CR LF:
//   1      comment
//   2      top altitude, m above the site
//   3...   altitude (m), velocity (m/s), direction (degrees the wind comes
//          from), one point per line; at most 2000 are read
//
// The shared profile is written only through CommitWindProfile: a wind file
// chosen in the initial settings (dialogs/initdlg), Open (model/projectfile,
// tablerebuild) and the Balloon Tracker (its wind calculation and its wind
// files, balloon/core/); the tracker also marks TopAltitude. Read by the
// engine's wind lookup (calc/flightphases), the balloon ascent, Save, the
// tracker's profile view and app/configfingerprint, app/resultsstate.
#include <array>
#include <string>
#include <vector>

#include "model/textreader.h"

struct TProfilePoint {
  double Altitude = 0;   // m above the site
  double Velocity = 0;   // m/s
  double Direction = 0;  // degrees, where the wind comes from
  bool operator==(const TProfilePoint&) const = default;
};

inline constexpr int kProfileSlots = 2001;      // indices 0..2000
inline constexpr int kMaxProfilePoints = 2000;  // a loaded profile's points; the sentinel may take slot 2000
inline constexpr double kSentinelAltitude = 120000.0;

struct Tprofile {
  double TopAltitude = 0;  // the Balloon Tracker sets -1 when it is shown
  std::array<TProfilePoint, kProfileSlots> Points{};
  bool operator==(const Tprofile&) const = default;
};

namespace Globals {
inline Tprofile WindProfile{};
inline int WindProfileLast = 0;  // index of the last point of the loaded profile
}  // namespace Globals

namespace orvane {

// A profile as read from a file or a project, not yet in the shared state.
struct WindProfileData {
  std::string comment;
  double topAltitude = 0;
  std::vector<TProfilePoint> points;  // 1..2000 points
  bool operator==(const WindProfileData&) const = default;
};

// Reads a wind profile file without touching the shared state. Reads points
// until only white space is left or 2000 points are read. Throws FileError
// (cannot open, a folder) or FormatError naming file and line (a word where a
// number stands, no point at all, an altitude that does not rise).
WindProfileData ReadWindProfileFile(const std::string& fileName);
// The same on a wind profile file's text; messages name reader.fileName().
WindProfileData ReadWindProfileText(TextReader& reader);

// Replaces the shared profile: WindProfileComment, TopAltitude, the points,
// the sentinel after them and WindProfileLast; the slots above the sentinel
// are cleared. Throws RangeError, changing nothing, unless 1..2000 points.
void CommitWindProfile(const WindProfileData& profile);

// Read, then commit: a damaged file leaves the shared profile whole.
void LoadWindProfile(const std::string& fileName);

// The wind of the profile point nearest in height (borders halfway between
// points, no interpolation), from Globals::WindProfile. `index` is the
// caller's cached point index (-1: none yet) and is updated; `previousAltitude`
// is the height of the caller's previous lookup (negative: none). Every run
// starts with index -1 and previous height -100, and stores each height asked
// for as its next previous height. Heights above halfway between the last
// point and 120000 m answer point 2000 (no wind when it is empty).
void WindAtAltitude(int& index, double& speed, double& direction, double altitude, double previousAltitude);

}  // namespace orvane
