// The tracker's four file commands.
#include <algorithm>

#include "balloon/core/balloontracker.h"
#include "balloon/core/observationfile.h"
#include "model/atomicfile.h"
#include "model/errors.h"
#include "model/globals.h"
#include "model/textformat.h"
#include "model/windprofilewriter.h"

namespace orvane {

void BalloonTracker::LoadObservations(const std::string& fileName) {
  // Reading comes first and the new grid is built aside, so a file that makes this throw leaves
  // the tracker as it was.
  const ObservationFileData data = ReadObservationFile(fileName);
  const int n = static_cast<int>(data.rows.size());
  // One header row plus n observations, but at least two rows, so that the release row exists even
  // when n is 0.
  TrackerGrid loaded(3, std::max(2, n + 1));
  loaded.setHeaders({"Time", "Azimuth", "Elevation"});
  loaded.setSource(fileName);
  for (int i = 0; i < n; ++i) {
    loaded.setCell(0, i + 1, formatFixed(data.rows[i][0], 5, 1));
    loaded.setCell(1, i + 1, formatFixed(data.rows[i][1], 5, 2));
    loaded.setCell(2, i + 1, formatFixed(data.rows[i][2], 5, 2));
    loaded.setSourceLine(i + 1, data.rowLines[i]);
  }
  std::vector<std::string> notices;
  if (data.rowsLeftOut > 0)
    notices.push_back(fileName + ": " + std::to_string(data.rowsLeftOut) +
                      (data.rowsLeftOut == 1 ? " observation row was" : " observation rows were") +
                      " left out from line " + std::to_string(data.firstLineLeftOut) + " on: at most " +
                      std::to_string(kMaxObservationRows) + " rows are read");
  // From here on the tracker's state changes. The settings go first: should committing them throw,
  // the units, grid and notices are still the old ones.
  CommitBalloonSettings(data.settings);
  AzimuthUnit = AzimuthUnitText(data.azimuthUnit);
  ElevationUnit = ElevationUnitText(data.elevationUnit);
  grid = std::move(loaded);
  Notices = std::move(notices);
}

void BalloonTracker::SaveObservations(const std::string& fileName) const {
  // The whole text is built before the write begins, so an exception while building it never
  // reaches the file.
  writeFileAtomically(fileName,
                      ObservationFileText(CurrentBalloonSettings(), AzimuthUnit, ElevationUnit, grid));
}

void BalloonTracker::LoadWindprofile(const std::string& fileName) {
  LoadWindProfile(fileName);
  // The grid is filled from the shared profile, so this must follow the load; if the load throws,
  // the grid keeps its cells.
  ShowWindProfile();
}

void BalloonTracker::SaveWindprofile(const std::string& fileName) const {
  // The points are read back from the cells, so the file gets the rounded values the window shows.
  const std::vector<TProfilePoint> points = GridPoints();
  // Each altitude must exceed the one before. The negated comparison refuses equal values and NaN
  // too: 100.0, 250.0, 250.0 throws at k = 2.
  for (size_t k = 1; k < points.size(); ++k)
    if (!(points[k].Altitude > points[k - 1].Altitude))
      throw CalcError("The wind profile's altitude " + formatFixed(points[k].Altitude, 0, 1) +
                      " m does not rise above the " + formatFixed(points[k - 1].Altitude, 0, 1) +
                      " m of the point before: no reader would take the file");
  WriteWindProfileFile(fileName, Globals::WindProfileComment, Globals::WindProfile.TopAltitude, points);
}

}  // namespace orvane
