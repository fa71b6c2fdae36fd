// The balloon's climb, one step at a time: gravity, buoyancy of the expanded
// gas and drag give the acceleration; the step shrinks as it grows.
#include "balloon/core/ascentmodel.h"

#include <cctype>
#include <cmath>
#include <numbers>

#include "balloon/core/balloonbounds.h"
#include "balloon/core/balloonsettings.h"
#include "balloon/core/balloonsizing.h"
#include "balloon/core/balloontracker.h"
#include "calc/atmosphere.h"
#include "calc/calcengine.h"
#include "model/errors.h"
#include "model/textformat.h"

namespace orvane {

using std::numbers::pi;

double rhoH2(double T) { return 1 / (11.1364058 + 0.04092485 * T - 2.090881e-7 * T * T); }
double rhoHe(double T) { return 1 / (5.60685173 + 0.020437593 * T); }
double H2Cp(double T) {
  const double T2 = T * T;
  return 14077.4 + 6.56318 * T - 0.030821 * T2 + 6.13295e-5 * T2 * T - 5.1199e-8 * T2 * T2 +
         1.55621e-11 * T2 * T2 * T;
}
double HeCp(double) { return 5200; }
double my(double T) {
  const double T2 = T * T;
  return 1.68993e-5 + 4.91366e-8 * T - 2.94333e-11 * T2 + 1.36097e-14 * T2 * T - 2.47095e-18 * T2 * T2;
}

double tan(double x) {
  double c = std::cos(x);
  if (c == 0) c = 1e-9;
  return std::sin(x) / c;
}

// The arctangent of P1/P2 is an angle from the P2 axis, so it is subtracted from a right angle to
// count from the P1 axis. A negative P2 gives a negative angle, which gets a full turn added:
// Arg(0, -1) is -pi/2 and returns 3 pi/2, a bearing of 270 degrees. With P2 at 0 the sign of P1
// decides, and (0, 0) gives 0.
double Arg(double P1, double P2) {
  double a;
  if (P2 > 0)
    a = pi / 2 - std::atan(P1 / P2);
  else if (P2 < 0)
    a = -pi / 2 - std::atan(P1 / P2);
  else
    a = P1 >= 0 ? 0 : pi;
  if (a < 0) a += 2 * pi;
  return a;
}

namespace {

std::string where(double t, double h) {
  return " at " + formatFixed(t, 0, 1) + " s, altitude " + formatFixed(h, 0, 1) + " m";
}

void refuseUnless(bool ok, const std::string& what) {
  if (!ok) throw CalcError("The balloon cannot fly: " + what + " - Change Settings");
}

// The gas's density and specific heat at the release point's temperature.
void gasAtRelease(double& density, double& cp, double& gasConstant) {
  using namespace Globals;
  const double T0 = TCalcEngine::temperature(BalloonSiteAltitude);
  if (BalloonGasName == kHelium) {
    density = rhoHe(T0);
    cp = HeCp(T0);
    gasConstant = kHeliumGasConstant;
  } else {
    density = rhoH2(T0);
    cp = H2Cp(T0);
    gasConstant = kHydrogenGasConstant;
  }
}

double sphereVolume(double d) { return pi * d * d * d / 6; }

// The diameter of a sphere of volume v, as each step of the model finds it.
double sphereDiameter(double v) { return 2 * Globals::Power(3 * v / (4 * pi), 1.0 / 3); }

std::string lowerFirst(std::string s) {
  if (!s.empty()) s[0] = static_cast<char>(std::tolower(static_cast<unsigned char>(s[0])));
  return s;
}

// Whether a row holds an observation, whole or in part.
bool holdsObservation(const TrackerGrid& grid, int row) {
  for (int c = 0; c < 3; ++c)
    if (!grid.cell(c, row).empty()) return true;
  return false;
}

int leftOutCount(const TrackerGrid& grid, int first) {
  int count = 0;
  for (int r = first; r < grid.rowCount(); ++r) count += holdsObservation(grid, r);
  return count;
}

// The observation rows from `first` on that the run does not reach, said
// with the reason.
void noteRowsLeftOut(const TrackerGrid& grid, int first, const std::string& why,
                     std::vector<std::string>& notices) {
  const int count = leftOutCount(grid, first);
  if (count == 0) return;
  int firstHeld = first;
  while (!holdsObservation(grid, firstHeld)) ++firstHeld;
  const std::string from = lowerFirst(RowsText(grid, {firstHeld}));
  notices.push_back(count == 1 ? "1 observation row was left out, " + from + ": " + why
                               : std::to_string(count) + " observation rows were left out from " + from +
                                     " on: " + why);
}

// The time cell of an observation row: empty counts as 0 and ends the run.
bool observationTime(const TrackerGrid& grid, int row, double& t) {
  const std::string& text = grid.cell(0, row);
  t = 0;
  if (text.empty()) return false;
  if (!cleanNumber(text, t))
    throw CalcError(RowsText(grid, {row}) + ": the time \"" + text + "\" is not a number");
  return true;
}

}  // namespace

void CheckBalloonCanFly() {
  using namespace Globals;
  double gasDensity, cp, gasConstant;
  gasAtRelease(gasDensity, cp, gasConstant);
  const double d0 = BalloonInitDiameter;
  const double liftedMass = BalloonEmptyWeight + BalloonPayload;
  const double totalMass = liftedMass + gasDensity * sphereVolume(d0);
  // Settings loaded from a file are not checked by the dialog: a balloon
  // without size or mass would never burst, its NaN time never end the run.
  refuseUnless(std::isfinite(d0) && d0 > 0, "the initial diameter is not a number above 0");
  refuseUnless(std::isfinite(BalloonMaxDiameter) && BalloonMaxDiameter > 0,
               "the maximum diameter is not a number above 0");
  refuseUnless(std::isfinite(totalMass) && totalMass > 0 && std::isfinite(liftedMass),
               "the total mass is not a number above 0");
  refuseUnless(std::isfinite(BalloonSiteAltitude) && std::isfinite(TheodoliteDistance) &&
                   std::isfinite(BalloonInitAzimuth),
               "a setting is not a number");
  // The first step would end the run by a burst: no sighting gets an
  // altitude and a simulation no row. Its diameter is the release diameter
  // found again from the volume.
  if (d0 >= BalloonMaxDiameter || sphereDiameter(sphereVolume(d0)) >= BalloonMaxDiameter)
    throw CalcError("The balloon bursts at release: its initial diameter " + formatPlain(d0) +
                    " m is not below its maximum diameter " + formatPlain(BalloonMaxDiameter) +
                    " m - Change Settings");
}

long BalloonTracker::vertical(int mode) {
  using namespace Globals;
  const bool simulate = mode == 1;

  CheckBalloonCanFly();
  double cp;
  gasAtRelease(BalloonGasDensity, cp, GasConstant);
  const double gamma = cp / (cp - GasConstant);
  const double d0 = BalloonInitDiameter;
  const double v0 = sphereVolume(d0);
  const double gasMass = BalloonGasDensity * v0;
  const double liftedMass = BalloonEmptyWeight + BalloonPayload;
  const double totalMass = liftedMass + gasMass;

  double diameter = d0;
  SimAltitude = SimVelocity = SimAcceleration = 0;
  double t = 0;
  double x = 0, y = 0;
  double nextMark = 50;
  int obsRow = 2;
  double nextObsTime = 0;
  bool stop = false;
  if (grid.colCount() < 4) grid.setColCount(4);
  grid.ensureRow(1);
  if (simulate) {
    x = std::cos(BalloonInitAzimuth * pi / 180) * TheodoliteDistance;
    y = std::sin(BalloonInitAzimuth * pi / 180) * TheodoliteDistance;
    if (!(TheodoliteDistance > 0)) TheodoliteDistance = 1e-9;
    grid.setCell(1, 1, formatFixed(BalloonInitAzimuth, 4, 1));
    grid.setCell(2, 1, formatFixed(std::atan(0 / TheodoliteDistance) * 180 / pi, 4, 1));
  } else {
    AltitudeStep.assign(static_cast<size_t>(grid.rowCount()), 0);
    observationTime(grid, obsRow, nextObsTime);
  }
  const double p0 = TCalcEngine::pressure(BalloonSiteAltitude);
  grid.setCell(3, 0, "Altitude");
  grid.setCell(0, 1, formatFixed(0, 5, 1));
  grid.setCell(3, 1, formatFixed(0, 5, 1));
  int outRow = 2;
  int windIndex = -1;
  double windPrevious = -100;
  long steps = 0;

  do {
    const double h = SimAltitude;
    const double w = SimVelocity;
    const double H = h + BalloonSiteAltitude;
    const double g = TCalcEngine::Gravity(H);  // the altitude, as the model always passed it
    const double rhoA = TCalcEngine::density(H);
    const double T = TCalcEngine::temperature(H);
    const double v = v0 * Globals::Power(p0 / TCalcEngine::pressure(H), 1 / gamma);
    BalloonGasDensity = gasMass / v;
    diameter = sphereDiameter(v);
    const double Re = std::fabs(w * diameter / my(T));  // no air density: the model's own Reynolds number
    const double cd = Cd_Balloon(Re);
    const double s = w >= 0 ? 1 : -1;
    const double F = pi * g * diameter * diameter * diameter * (rhoA - BalloonGasDensity) / 6 -
                     liftedMass * g - s * 0.5 * 0.25 * cd * pi * diameter * diameter * rhoA * w * w;
    SimAcceleration = F / totalMass;
    const double dt = 1 / (std::fabs(SimAcceleration) + 0.3);
    SimVelocity = w + SimAcceleration * dt;
    SimAltitude = h + SimVelocity * dt;
    if (SimAltitude < 0) SimAltitude = 0;
    if (simulate) {
      WindAtAltitude(windIndex, WindSpeedAt, WindDirectionAt, h, windPrevious);
      windPrevious = h;
      if (WindSpeedAt < 0) stop = true;
      x += std::cos((180 + WindDirectionAt) * pi / 180) * dt * WindSpeedAt;
      y += std::sin((180 + WindDirectionAt) * pi / 180) * dt * WindSpeedAt;
    }
    const double tPrevious = t;
    t += dt;
    ++steps;
    // A NaN passes every stop test below: it would neither burst nor end.
    if (!std::isfinite(SimAltitude) || !std::isfinite(SimVelocity) || !std::isfinite(diameter) ||
        !std::isfinite(t) || !std::isfinite(x) || !std::isfinite(y))
      throw CalcError("Balloon ascent failed" + where(tPrevious, h) + ": the ascent is no longer a number");

    if (simulate) {
      // Every 50 m mark passed in this step is served by one row.
      if (!stop && nextMark <= SimAltitude) {
        double r = std::sqrt(x * x + y * y);
        if (r == 0) r = 1e-9;
        grid.ensureRow(outRow);
        grid.setCell(0, outRow, formatFixed(t, 5, 1));
        grid.setCell(1, outRow, formatFixed(Arg(x, y) * 180 / pi, 5, 2));
        grid.setCell(2, outRow, formatFixed(std::atan(SimAltitude / r) * 180 / pi, 5, 2));
        grid.setCell(3, outRow, formatFixed(SimAltitude, 5, 1));
        ++outRow;
        while (nextMark <= SimAltitude) nextMark += 50;
      }
    } else {
      // Every observation time reached by the step's end gets its altitude.
      while (!stop && nextObsTime <= t) {
        ++obsRow;
        stop = !observationTime(grid, obsRow, nextObsTime);
        grid.ensureRow(outRow);
        grid.setCell(3, outRow, formatFixed(SimAltitude, 5, 1));
        if (static_cast<size_t>(outRow) < AltitudeStep.size())
          AltitudeStep[static_cast<size_t>(outRow)] = steps;
        ++outRow;
      }
    }
  } while (!(t > 10000 || diameter >= BalloonMaxDiameter || stop));

  if (!simulate) {
    const std::string their = leftOutCount(grid, outRow) == 1 ? "its time" : "their times";
    std::string why;
    if (stop)
      why = lowerFirst(RowsText(grid, {obsRow})) + " has no time, and the ascent model stops there";
    else if (diameter >= BalloonMaxDiameter)
      why = "the balloon bursts at " + formatFixed(t, 0, 1) + " s, at " + formatFixed(SimAltitude, 0, 1) +
            " m, before " + their;
    else
      why = "the ascent model ends at " + formatFixed(t, 0, 1) + " s, before " + their;
    noteRowsLeftOut(grid, outRow, why, Notices);
  }
  grid.setRowCount(outRow);
  return steps;
}

}  // namespace orvane
