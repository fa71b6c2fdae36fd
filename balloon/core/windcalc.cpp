// The wind profile from observations: the theodolite method from positions
// of successive rows, the speed method from measured speeds and bearings.
// Both run on a copy of the tracker, so a refused row changes nothing.
#include <cmath>
#include <numbers>

#include "balloon/core/ascentmodel.h"
#include "balloon/core/balloonsettings.h"
#include "balloon/core/balloontracker.h"
#include "model/errors.h"
#include "model/globals.h"
#include "model/textformat.h"

namespace orvane {

using std::numbers::pi;

namespace {

[[noreturn]] void refuseRow(int row, const std::string& what) {
  throw CalcError("Row " + std::to_string(row) + ": " + what);
}

// A row is used when its first `cells` cells are filled; a filled cell must be a number.
bool readRow(const TrackerGrid& grid, int row, int cells, double* values) {
  for (int c = 0; c < cells; ++c)
    if (grid.cell(c, row).empty()) return false;
  for (int c = 0; c < cells; ++c)
    if (!cleanNumber(grid.cell(c, row), values[c])) refuseRow(row, "\"" + grid.cell(c, row) + "\" is not a number");
  return true;
}

void checkTimeAfter(int row, double t, double tPrevious) {
  if (!(t > tPrevious))
    refuseRow(row, "the time " + formatFixed(t, 0, 1) + " s is not after the time " + formatFixed(tPrevious, 0, 1) +
                       " s of the previous used row");
}

// Into 0..360, where the wind comes from; exactly 360 stays.
double windFrom(double towards) {
  double d = towards + 180;
  if (d > 360) d -= 360;
  if (d < 0) d += 360;
  return d;
}

// The point of grid row `row` goes into row - 1; the row's own cells go.
void writePoint(TrackerGrid& grid, int row, const TProfilePoint& p) {
  SetProfileRow(grid, row - 1, p);
  grid.clearCells(3, row, row);
}

}  // namespace

std::vector<TProfilePoint> BalloonTracker::windcalc() {
  std::vector<TProfilePoint> points;
  double tPrev = 0, xPrev = 0, yPrev = 0, hPrev = 0;
  for (int i = 1; i < grid.rowCount(); ++i) {
    double v[4];
    if (!readRow(grid, i, 4, v)) continue;
    const double t = v[0], az = v[1], el = v[2], h = v[3];
    // The release row holds the initial azimuth in degrees, whatever the unit.
    const double factor = i == 1 ? 1.0 : AzimuthFactor;
    const double r = el > 0 && h > 0 ? h / orvane::tan(el * pi / 180) : Globals::TheodoliteDistance;
    const double x = r * std::cos(factor * az * pi / 180);
    const double y = r * std::sin(factor * az * pi / 180);
    if (i > 1) {
      checkTimeAfter(i, t, tPrev);
      const double d = std::sqrt((x - xPrev) * (x - xPrev) + (y - yPrev) * (y - yPrev));
      const TProfilePoint p{(h + hPrev) / 2, d / (t - tPrev), windFrom(Arg(x - xPrev, y - yPrev) * 180 / pi)};
      if (!std::isfinite(p.Altitude) || !std::isfinite(p.Velocity)) refuseRow(i, "the wind is not a number");
      writePoint(grid, i, p);
      points.push_back(p);
    }
    xPrev = x;
    yPrev = y;
    tPrev = t;
    hPrev = h;
  }
  return points;
}

std::vector<TProfilePoint> BalloonTracker::speedcalc() {
  std::vector<TProfilePoint> points;
  double tPrev = 0, tPrev2 = 0, thetaPrev = 0, sPrev = 0;
  for (int i = 1; i < grid.rowCount(); ++i) {
    double v[3];
    if (!readRow(grid, i, 3, v)) continue;
    const double t = v[0];
    const double az = (i == 1 ? 1.0 : AzimuthFactor) * v[1];
    const double s = SpeedFactor * v[2];
    const double h = Globals::BalloonAscentVelocity * t;
    const double theta = (90 - az) * pi / 180;
    if (i > 1) checkTimeAfter(i, t, tPrev);
    const double turn = std::fabs(theta - thetaPrev);
    double direction = az;
    // The first point has no leg before it to make a triangle with.
    if (i > 1 && !points.empty() && turn >= 0.0006) {
      const double l1 = sPrev * (tPrev - tPrev2);
      const double l2 = s * (t - tPrev);
      if (l2 == 0) refuseRow(i, "the balloon travelled no distance since the previous used row");
      const double k = l1 * std::sin(turn) / l2;
      if (std::fabs(k) > 1) refuseRow(i, "the legs from the previous rows make no triangle (k = " + formatFixed(k, 0, 3) + ")");
      const double beta = std::atan(k / std::sqrt(1 - k * k));
      const double gamma = pi - beta - turn;
      const double range = l2 * std::sin(gamma) / std::sin(turn);
      // The angle of the balloon's place from east; a whole turn more or less
      // is taken up by the turn into 0..360 below.
      direction = 90 - Arg(range * std::cos(theta), range * std::sin(theta)) * 180 / pi;
    }
    thetaPrev = theta;
    tPrev2 = tPrev;
    tPrev = t;
    sPrev = s;
    if (i > 1) {
      const TProfilePoint p{h, s, windFrom(direction)};
      if (!std::isfinite(p.Direction)) refuseRow(i, "the wind direction is not a number");
      writePoint(grid, i, p);
      points.push_back(p);
    }
  }
  return points;
}

void BalloonTracker::CalculateWindprofile() {
  BalloonTracker work = *this;
  work.AzimuthFactor = AzimuthUnit == kAzimuthDegrees ? 1.0 : -0.05625;
  work.SpeedFactor = ElevationUnit == kSpeedKnots ? 0.514444 : 1.0;
  work.grid.setColCount(4);
  std::vector<TProfilePoint> points;
  if (ElevationUnit == kElevationDegrees) {
    work.vertical(0);
    points = work.windcalc();
  } else {
    points = work.speedcalc();
  }
  if (points.empty()) throw CalcError("No observation row gives a wind: enter observations from row 2 on");
  if (points.size() > static_cast<size_t>(kMaxProfilePoints))
    throw CalcError("A wind profile holds at most 2000 points, the observations give " + std::to_string(points.size()));
  work.grid.setColCount(3);
  work.grid.setHeaders({"Altitude", "Velocity", "Direction"});
  CommitWindProfile({Globals::WindProfileComment, points.back().Altitude, points});
  *this = std::move(work);
}

}  // namespace orvane
