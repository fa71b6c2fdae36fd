// The tracker commands that only rearrange the grid around the models.
#include "balloon/core/balloonsettings.h"
#include "balloon/core/balloontracker.h"
#include "model/globals.h"
#include "model/textformat.h"

namespace orvane {

// The caller must make sure the row exists, since setCell throws outside the grid. A fourth
// column, if there is one, keeps its text.
void SetProfileRow(TrackerGrid& grid, int row, const TProfilePoint& p) {
  grid.setCell(0, row, formatFixed(p.Altitude, 5, 1));
  grid.setCell(1, row, formatFixed(p.Velocity, 6, 2));
  grid.setCell(2, row, formatFixed(p.Direction, 6, 2));
}

void BalloonTracker::AcquireObservations() {
  // The two unit texts choose the method later: with a speed unit here, CalculateWindprofile takes
  // speedcalc instead of windcalc.
  AzimuthUnit = kAzimuthTS;
  ElevationUnit = kSpeedMetres;
  grid.setColCount(3);
  grid.setHeaders({"Time", "Azimuth", "Elevation"});
  grid.setRowCount(16);
  grid.forgetSource();
  grid.clearCells(3, 1, 15);
  // Row 1 is the release. Its azimuth is in degrees even under the unit set above, so both
  // calculations use a factor of 1 for this row.
  grid.setCell(1, 1, formatFixed(Globals::BalloonInitAzimuth, 4, 1));
  grid.setCell(2, 1, "0.0");
  grid.setCell(0, 1, "0.0");
}

long BalloonTracker::SimulateBalloonFlight() {
  CheckBalloonCanFly();  // a refused balloon leaves the grid as it was
  // The simulated observations are degrees, whatever the groups showed.
  AzimuthUnit = kAzimuthDegrees;
  ElevationUnit = kElevationDegrees;
  grid.setColCount(4);
  grid.setHeaders({"Time", "Azimuth", "Elevation", "Altitude"});
  grid.setRowCount(16);
  grid.forgetSource();
  grid.clearCells(4, 1, 15);
  return vertical(1);
}

void BalloonTracker::ShowWindProfile() {
  grid.setColCount(3);
  grid.setRowCount(16);
  grid.setHeaders({"Altitude", "Velocity", "Direction"});
  grid.forgetSource();
  grid.clearCells(3, 1, 15);
  const auto& points = Globals::WindProfile.Points;
  // WindProfileLast is the index of the last point, not a count: 20 fills rows 1 to 21, growing
  // the grid past its 16 rows, and -1 fills none.
  for (int k = 0; k <= Globals::WindProfileLast; ++k) {
    grid.ensureRow(k + 1);
    SetProfileRow(grid, k + 1, points[k]);
  }
}

std::vector<TProfilePoint> BalloonTracker::GridPoints() const {
  std::vector<TProfilePoint> points;
  // Starting at the header row does no harm: a row whose first three cells are not all numbers is
  // skipped, be it headers or blanks.
  for (int r = 0; r < grid.rowCount(); ++r) {
    double v[3];
    if (cleanNumbers(grid, r, 3, v)) points.push_back({v[0], v[1], v[2]});
  }
  return points;
}

}  // namespace orvane
