// The tracker's four file commands.
#include <algorithm>

#include "balloon/core/balloontracker.h"
#include "balloon/core/observationfile.h"
#include "model/atomicfile.h"
#include "model/globals.h"
#include "model/textformat.h"
#include "model/windprofilewriter.h"

namespace orvane {

// The file is read and its rows are formatted into a separate grid first, so an exception up to
// that point leaves the settings, the units and the shown grid as they were.
void BalloonTracker::LoadObservations(const std::string& fileName) {
  const ObservationFileData data = ReadObservationFile(fileName);
  const int n = static_cast<int>(data.rows.size());
  // One row for the headers plus n for the data. With no data rows this still gives 2, so row 1
  // exists.
  TrackerGrid loaded(3, std::max(2, n + 1));
  loaded.setHeaders({"Time", "Azimuth", "Elevation"});
  for (int i = 0; i < n; ++i) {
    loaded.setCell(0, i + 1, formatFixed(data.rows[i][0], 5, 1));
    loaded.setCell(1, i + 1, formatFixed(data.rows[i][1], 5, 2));
    loaded.setCell(2, i + 1, formatFixed(data.rows[i][2], 5, 2));
  }
  CommitBalloonSettings(data.settings);
  AzimuthUnit = AzimuthUnitText(data.azimuthUnit);
  ElevationUnit = ElevationUnitText(data.elevationUnit);
  grid = std::move(loaded);
}

void BalloonTracker::SaveObservations(const std::string& fileName) const {
  writeFileAtomically(fileName, ObservationFileText(CurrentBalloonSettings(), AzimuthUnit, ElevationUnit, grid));
}

void BalloonTracker::LoadWindprofile(const std::string& fileName) {
  LoadWindProfile(fileName);
  ShowWindProfile();
}

// The points come from the grid's texts, not from the shared profile, so they carry the grid's
// rounding and any typed changes; the comment and top altitude are the shared ones.
void BalloonTracker::SaveWindprofile(const std::string& fileName) const {
  WriteWindProfileFile(fileName, Globals::WindProfileComment, Globals::WindProfile.TopAltitude, GridPoints());
}

}  // namespace orvane
