// The wind profile from observations: the theodolite method from positions
// of successive rows, the speed method from measured speeds and bearings.
// Both run on a copy of the tracker, so a refused row changes nothing.
#include <cmath>
#include <numbers>

#include "balloon/core/ascentmodel.h"
#include "balloon/core/balloonbounds.h"
#include "balloon/core/balloonsettings.h"
#include "balloon/core/balloontracker.h"
#include "model/errors.h"
#include "model/globals.h"
#include "model/textformat.h"

namespace orvane {

using std::numbers::pi;

namespace {

[[noreturn]] void refuseRows(const TrackerGrid& grid, const std::vector<int>& rows, const std::string& what) {
  throw CalcError(RowsText(grid, rows) + ": " + what);
}

[[noreturn]] void refuseRow(const TrackerGrid& grid, int row, const std::string& what) {
  refuseRows(grid, {row}, what);
}

// A row is used when its first `cells` cells are filled; a filled cell must be a number.
bool readRow(const TrackerGrid& grid, int row, int cells, double* values) {
  for (int c = 0; c < cells; ++c)
    if (grid.cell(c, row).empty()) return false;
  for (int c = 0; c < cells; ++c)
    if (!cleanNumber(grid.cell(c, row), values[c]))
      refuseRow(grid, row, "\"" + grid.cell(c, row) + "\" is not a number");
  return true;
}

void checkTimeAfter(const TrackerGrid& grid, int row, double t, double tPrevious) {
  if (!(t > tPrevious))
    refuseRow(grid, row,
              "the time " + formatFixed(t, 0, 1) + " s is not after the time " +
                  formatFixed(tPrevious, 0, 1) + " s of the previous used row");
}

// Into 0..360, where the wind comes from; exactly 360 stays.
double windFrom(double towards) {
  double d = towards + 180;
  if (d > 360) d -= 360;
  if (d < 0) d += 360;
  return d;
}

std::string metres(double h) { return formatFixed(h, 0, 1) + " m"; }
std::string seconds(double t) { return formatFixed(t, 0, 1) + " s"; }

constexpr const char* kMustRise = "; a wind profile's altitudes must rise";

// A used row as the checks of the profile's altitudes need it.
struct Sighting {
  int row = 0;  // 0: none yet
  double t = 0;
  double h = 0;
};

// The profile's points as the grid shows them and the saved file holds them:
// each must lie above the one before, or no reader takes the profile.
class RisingPoints {
 public:
  explicit RisingPoints(const TrackerGrid& grid) : grid_(grid) {}
  // False when a point at `altitude` would not lie above the previous one.
  bool rises(double altitude) const { return count_ == 0 || shown(altitude) > shown(last_); }
  int lastRow() const { return lastRow_; }
  void add(int row, double altitude) {
    lastRow_ = row;
    last_ = altitude;
    ++count_;
  }
  [[noreturn]] void refuse(int row, double altitude) const {
    refuseRows(
        grid_, {lastRow_, row},
        "the profile's altitudes " + metres(last_) + " and " + metres(altitude) + " do not rise" + kMustRise);
  }

 private:
  static double shown(double altitude) {
    double v = 0;
    cleanNumber(formatFixed(altitude, 5, 1), v);
    return v;
  }
  const TrackerGrid& grid_;
  int count_ = 0;
  int lastRow_ = 0;
  double last_ = 0;
};

// The point of grid row `row` goes into row - 1; the row's own cells go.
void writePoint(TrackerGrid& grid, int row, const TProfilePoint& p, std::vector<bool>& holdsPoint) {
  SetProfileRow(grid, row - 1, p);
  grid.clearCells(3, row, row);
  holdsPoint[static_cast<size_t>(row - 1)] = true;
}

// A row that gives no point would stand in the profile with its
// observation's numbers: a stray time under "Altitude".
void clearRowsWithoutPoint(TrackerGrid& grid, const std::vector<bool>& holdsPoint) {
  for (int r = 1; r < grid.rowCount(); ++r)
    if (!holdsPoint[static_cast<size_t>(r)]) grid.clearCells(grid.colCount(), r, r);
}

// Why two sightings that follow each other leave the profile's altitudes
// level: within one step the ascent model has one altitude; in different
// steps the balloon does not rise. Returns when the second lies higher.
void refuseLevelSightings(const TrackerGrid& grid, const std::vector<long>& altitudeStep, const Sighting& a,
                          const Sighting& b) {
  if (b.h > a.h) return;
  auto step = [&](int row) {
    return row > 0 && static_cast<size_t>(row) < altitudeStep.size() ? altitudeStep[static_cast<size_t>(row)]
                                                                     : 0;
  };
  std::vector<int> rows;
  if (a.row > 0) rows.push_back(a.row);
  rows.push_back(b.row);
  if (step(a.row) > 0 && step(a.row) == step(b.row))
    refuseRows(grid, rows,
               "two sightings fall at one altitude: at " + seconds(a.t) + " and " + seconds(b.t) +
                   ", within one step of the ascent model, the balloon is at " + metres(b.h) + kMustRise);
  refuseRows(grid, rows,
             "the balloon does not rise: the ascent model puts it at " + metres(a.h) + " at " + seconds(a.t) +
                 " and at " + metres(b.h) + " at " + seconds(b.t) + kMustRise);
}

}  // namespace

std::vector<TProfilePoint> BalloonTracker::windcalc() {
  std::vector<TProfilePoint> points;
  std::vector<bool> holdsPoint(static_cast<size_t>(grid.rowCount()), false);
  RisingPoints rising(grid);
  double xPrev = 0, yPrev = 0;
  Sighting before, previous;  // the two used rows before this one
  for (int i = 1; i < grid.rowCount(); ++i) {
    double v[4];
    if (!readRow(grid, i, 4, v)) continue;
    const double t = v[0], az = v[1], el = v[2], h = v[3];
    // The release row holds the initial azimuth in degrees, whatever the unit.
    const double factor = i == 1 ? 1.0 : AzimuthFactor;
    const double r = el > 0 && h > 0 ? h / orvane::tan(el * pi / 180) : Globals::TheodoliteDistance;
    const double x = r * std::cos(factor * az * pi / 180);
    const double y = r * std::sin(factor * az * pi / 180);
    const Sighting current{i, t, h};
    if (i > 1) {
      checkTimeAfter(grid, i, t, previous.t);
      const double d = std::sqrt((x - xPrev) * (x - xPrev) + (y - yPrev) * (y - yPrev));
      const TProfilePoint p{(h + previous.h) / 2, d / (t - previous.t),
                            windFrom(Arg(x - xPrev, y - yPrev) * 180 / pi)};
      if (!std::isfinite(p.Altitude) || !std::isfinite(p.Velocity))
        refuseRow(grid, i, "the wind is not a number");
      if (!rising.rises(p.Altitude)) {
        // The point lies in the middle of the layer from the row before:
        // one of the two layers' sightings does not rise.
        refuseLevelSightings(grid, AltitudeStep, previous, current);
        refuseLevelSightings(grid, AltitudeStep, before, previous);
        rising.refuse(i, p.Altitude);
      }
      rising.add(i, p.Altitude);
      writePoint(grid, i, p, holdsPoint);
      points.push_back(p);
    }
    xPrev = x;
    yPrev = y;
    before = previous;
    previous = current;
  }
  clearRowsWithoutPoint(grid, holdsPoint);
  return points;
}

std::vector<TProfilePoint> BalloonTracker::speedcalc() {
  std::vector<TProfilePoint> points;
  std::vector<bool> holdsPoint(static_cast<size_t>(grid.rowCount()), false);
  RisingPoints rising(grid);
  double tPrev = 0, tPrev2 = 0, thetaPrev = 0, sPrev = 0;
  for (int i = 1; i < grid.rowCount(); ++i) {
    double v[3];
    if (!readRow(grid, i, 3, v)) continue;
    const double t = v[0];
    const double az = (i == 1 ? 1.0 : AzimuthFactor) * v[1];
    const double s = SpeedFactor * v[2];
    const double h = Globals::BalloonAscentVelocity * t;
    const double theta = (90 - az) * pi / 180;
    if (i > 1) checkTimeAfter(grid, i, t, tPrev);
    const double turn = std::fabs(theta - thetaPrev);
    double direction = az;
    // The first point has no leg before it to make a triangle with.
    if (i > 1 && !points.empty() && turn >= 0.0006) {
      const double l1 = sPrev * (tPrev - tPrev2);
      const double l2 = s * (t - tPrev);
      if (l2 == 0) refuseRow(grid, i, "the balloon travelled no distance since the previous used row");
      const double k = l1 * std::sin(turn) / l2;
      if (std::fabs(k) > 1)
        refuseRow(grid, i,
                  "the legs from the previous rows make no triangle (k = " + formatFixed(k, 0, 3) + ")");
      const double beta = std::atan(k / std::sqrt(1 - k * k));
      const double gamma = pi - beta - turn;
      const double range = l2 * std::sin(gamma) / std::sin(turn);
      // The angle of the balloon's place from east; a whole turn more or less
      // is taken up by the turn into 0..360 below.
      direction = 90 - Arg(range * std::cos(theta), range * std::sin(theta)) * 180 / pi;
    }
    const double tBefore = tPrev;
    thetaPrev = theta;
    tPrev2 = tPrev;
    tPrev = t;
    sPrev = s;
    if (i > 1) {
      // The altitude is the ascent velocity times the time.
      if (!(Globals::BalloonAscentVelocity > 0))
        refuseRow(grid, i,
                  "the balloon does not rise: the ascent velocity must be above 0, it is " +
                      formatPlain(Globals::BalloonAscentVelocity) + " m/s" + kMustRise);
      const TProfilePoint p{h, s, windFrom(direction)};
      if (!std::isfinite(p.Direction)) refuseRow(grid, i, "the wind direction is not a number");
      if (!rising.rises(p.Altitude))
        refuseRows(grid, {rising.lastRow(), i},
                   "two sightings fall at one altitude: at " + seconds(tBefore) + " and " + seconds(t) +
                       " the ascent velocity of " + formatPlain(Globals::BalloonAscentVelocity) +
                       " m/s puts the balloon at " + metres(h) + kMustRise);
      rising.add(i, p.Altitude);
      writePoint(grid, i, p, holdsPoint);
      points.push_back(p);
    }
  }
  clearRowsWithoutPoint(grid, holdsPoint);
  return points;
}

void BalloonTracker::CalculateWindprofile() {
  BalloonTracker work = *this;
  work.AzimuthFactor = AzimuthUnit == kAzimuthDegrees ? 1.0 : -0.05625;
  work.SpeedFactor = ElevationUnit == kSpeedKnots ? 0.514444 : 1.0;
  work.grid.setColCount(4);
  work.Notices.clear();
  std::vector<TProfilePoint> points;
  if (ElevationUnit == kElevationDegrees) {
    work.vertical(0);
    points = work.windcalc();
  } else {
    points = work.speedcalc();
  }
  if (points.empty()) {
    // Every observation may have been left out, after the burst for one.
    std::string why;
    for (const std::string& n : work.Notices) why += "; " + n;
    throw CalcError("No observation row gives a wind: enter observations from row 2 on" + why);
  }
  if (points.size() > static_cast<size_t>(kMaxProfilePoints))
    throw CalcError("A wind profile holds at most 2000 points, the observations give " +
                    std::to_string(points.size()));
  work.grid.setColCount(3);
  work.grid.setHeaders({"Altitude", "Velocity", "Direction"});
  work.grid.forgetSource();  // a profile now, no rows of the file
  CommitWindProfile({Globals::WindProfileComment, points.back().Altitude, points});
  *this = std::move(work);
}

}  // namespace orvane
