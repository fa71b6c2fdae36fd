// The flight phases, one time step each: along the rail, powered and unpowered
// flight in the vertical plane of the heading, and parachute descent. The
// drag is averaged over the step by a two-stage predictor.
#include <algorithm>
#include <charconv>
#include <cmath>
#include <numbers>
#include <string>

#include "calc/calcengine.h"
#include "model/errors.h"
#include "model/globals.h"
#include "model/textformat.h"
#include "model/windprofile.h"

using namespace Globals;
using orvane::CalcError;

namespace {

inline double thrustSample(const TMotorRec& m, long long i) {
  // A burn that lasts a step longer than the table asks for the sample past
  // its end; the motor has burnt out by then.
  return i <= kThrustSamples - 1 ? m.Thrust[static_cast<size_t>(i)] : 0.0;
}

// A mass in kg as a message shows it: a few digits, never the locale's comma.
std::string massText(double m) {
  char buf[32];
  const auto res = std::to_chars(buf, buf + sizeof buf, m, std::chars_format::general, 3);
  return std::string(buf, res.ptr);
}

// -1 for a velocity of 0 or more, +1 below: the sign of a drag against it.
inline double against(double v) { return v >= 0 ? -1.0 : 1.0; }

// A step that needs this many sub-steps is no longer relaxing: it diverges.
// Relaxing takes a handful even from an opening at speed; a velocity held
// off the wind by the rounding of a huge wind never would, and a million a
// step stalled the flight for minutes.
constexpr int kMaxParachuteSubSteps = 1000;

}  // namespace

// A stage of weight 0 whose propellant burns without remanence ends a hair
// below 0 kg; dividing by that diverges and would be reported as a Mach
// number out of range instead.
void TCalcEngine::requirePositiveMass() const {
  if (CurrentMass > 0) return;
  throw CalcError("At " + orvane::formatFixed(FlightTime, 0, 3) + " s the rocket's mass is " +
                  massText(CurrentMass) + " kg, with stage " + std::to_string(stageNumber_) +
                  " flying: the accelerations need a mass above 0. Check the stage and propellant weights and "
                  "the remanence.");
}

// Thrust of this step, with the propellant burnt in it.
double TCalcEngine::thrustAndMass() {
  const TMotorRec& m = *CurrentMotor;
  const int n = ThrustIndex;
  if (n < 0) throw orvane::RangeError("The thrust sample index " + std::to_string(n) + " is negative.");
  double f = 0.5 * (thrustSample(m, n) + thrustSample(m, static_cast<long long>(n) + 1));
  if (m.TotalImpulse == 0)
    throw CalcError("Motor " + std::to_string(motorNumber_) +
                    " has a total impulse of 0: its propellant consumption cannot be computed.");
  MassDecrement = (100 - m.Remanence) * 0.01 * m.PropellantWeight * f * TimeStep / m.TotalImpulse;
  CurrentMass -= MassDecrement;
  if (MonteCarloActive) f *= 1 + 0.01 * m.ThrustDeviation;
  catchUpPressure();
  f += (SeaLevelPressure - AirPressure) * m.NozzleExitArea * 0.0001;
  CurrentThrust = f;
  return f;
}

void TCalcEngine::ramp() {
  const double f = thrustAndMass();
  requirePositiveMass();
  const double m = CurrentMass;
  const double dt = TimeStep;
  const double gs = LocalGravity * railSin_;
  const double v = PathVelocity;
  const double d0 = DragForce;
  const double k = v != 0 ? d0 / (v * v) : 0;
  const double a1 = (f - d0) / m - gs;
  const double v1 = v + a1 * dt;
  const double d1 = k * v1 * v1;
  const double a2 = (f - d1) / m - gs;
  const double v2 = v + a2 * dt;
  const double d2 = k * v2 * v2;
  DragForce = 0.5 * d0 + 0.25 * (d1 + d2);
  RailDistance += (0.5 * a2 * dt + v) * dt;
  PathVelocity = v + a2 * dt;
  PathAcceleration = (f - DragForce) / m - gs;
  if (RailDistance < 0) {
    RailDistance = 0;
    PathVelocity = 0.01;
    PathAcceleration = 0;
  }
  WindSpeedNow = 0;
  WindDirectionNow = 0;
  windDue_ = false;
  constantWindCurrent_ = false;
}

void TCalcEngine::boost() { flyInPlane(thrustAndMass()); }

void TCalcEngine::coast() { flyInPlane(0); }

// Thrust and drag act along the velocity; the new position and velocity use
// the accelerations of the previous step.
void TCalcEngine::flyInPlane(double f) {
  requirePositiveMass();
  const double m = CurrentMass;
  const double v = PathVelocity;
  if (v == 0)
    throw CalcError("The path speed is 0 at " + orvane::formatFixed(FlightTime, 0, 3) +
                    " s: the direction of flight is undefined.");
  const double dt = TimeStep;
  const double g = LocalGravity;
  const double vx = VelocityX;
  const double vz = VelocityZ;
  const double d0 = DragForce;
  const double k = d0 / (v * v);
  const double mv = m * v;
  const double az1 = (f - d0) * vz / mv - g;
  const double vz1 = vz + az1 * dt;
  const double ax1 = (f - d0) * vx / mv;
  const double vx1 = vx + ax1 * dt;
  const double d1 = k * (vx1 * vx1 + vz1 * vz1);
  const double az2 = (f - d1) * vz / mv - g;
  const double vz2 = vz + az2 * dt;
  const double ax2 = (f - d1) * vx / mv;
  const double vx2 = vx + ax2 * dt;
  const double d2 = k * (vx2 * vx2 + vz2 * vz2);
  DragForce = 0.5 * d0 + 0.25 * (d1 + d2);
  PositionX += (0.5 * AccelX * dt + vx) * dt;
  PositionZ += (0.5 * AccelZ * dt + vz) * dt;
  VelocityX += AccelX * dt;
  VelocityZ += AccelZ * dt;
  AccelZ = (f - DragForce) * VelocityZ / mv - g;
  AccelX = (f - DragForce) * VelocityX / mv;
  // Before a parachute opens the wind only feeds the log's angle of attack. A
  // constant wind is the same at every step, so the log can take it when it
  // writes; a profile's lookup follows the path and is taken now.
  if (WindFromFile)
    windUpdate();
  else
    windDue_ = true;
}

void TCalcEngine::Parachute() {
  requirePositiveMass();
  catchUpWind();  // the overshoot test compares with the wind of the step before
  if (parachuteStepOvershoots(TimeStep))
    parachuteSubSteps(TimeStep);
  else
    parachuteStep(TimeStep);
}

// The explicit step takes the accelerations of the step before. A parachute
// opened at speed brakes so hard that one step carries a velocity past the
// value its drag relaxes it to (the terminal velocity downwards, the wind
// horizontally), and from there the overshoots grow until the descent
// diverges.
bool TCalcEngine::parachuteStepOvershoots(double dt) const {
  auto passes = [](double from, double to, double settled) { return (from - settled) * (to - settled) < 0; };
  if (passes(VelocityX, VelocityX + AccelX * dt, WindX)) return true;
  if (passes(VelocityY, VelocityY + AccelY * dt, WindY)) return true;
  const double k = 0.5 * AirDensity * ChuteDragArea / CurrentMass;
  if (!(k > 0) || !(LocalGravity > 0)) return false;
  return passes(VelocityZ, VelocityZ + AccelZ * dt, -std::sqrt(LocalGravity / k));
}

// The step in sub-steps short enough that none passes the settled value:
// half the inverse of the rate at which the fastest velocity relaxes. The
// rate falls as the speeds settle, so a few sub-steps do.
void TCalcEngine::parachuteSubSteps(double dt) {
  const double kz = 0.5 * AirDensity * ChuteDragArea / CurrentMass;
  const double kh = 0.25 * AirDensity * ChuteDragArea / CurrentMass;
  const double terminal = kz > 0 && LocalGravity > 0 ? std::sqrt(LocalGravity / kz) : 0;
  double left = dt;
  for (int n = 0; left > 0; ++n) {
    if (n == kMaxParachuteSubSteps)
      throw CalcError("The parachute descent diverged at " + orvane::formatFixed(FlightTime, 0, 3) + " s.");
    const double rate = std::max({2 * kz * std::max(std::fabs(VelocityZ), terminal),
                                  2 * kh * std::fabs(VelocityX - WindX), 2 * kh * std::fabs(VelocityY - WindY)});
    double h = 0.5 / rate;
    if (!(h < left)) h = left;
    parachuteStep(h);
    left -= h;
  }
}

void TCalcEngine::parachuteStep(double dt) {
  const double m = CurrentMass;
  const double cda = ChuteDragArea;
  PositionX += (0.5 * AccelX * dt + VelocityX) * dt;
  PositionZ += (0.5 * AccelZ * dt + VelocityZ) * dt;
  // PositionY counts to the left, VelocityY to the right.
  PositionY -= (0.5 * AccelY * dt + VelocityY) * dt;
  VelocityX += AccelX * dt;
  VelocityZ += AccelZ * dt;
  VelocityY += AccelY * dt;
  DragForce = 0.5 * AirDensity * VelocityZ * VelocityZ * cda;
  // The drag opposes the motion. The signs are factors of exactly 1, not
  // branches: the relative velocities change sign often near the wind speed.
  AccelZ = against(VelocityZ) * (DragForce / m) - LocalGravity;
  windUpdate();
  // The horizontal velocities relax towards the wind.
  const double rx = VelocityX - WindX;
  AccelX = against(rx) * (0.25 * AirDensity * rx * rx * cda / m);
  const double ry = VelocityY - WindY;
  AccelY = against(ry) * (0.25 * AirDensity * ry * ry * cda / m);
}

void TCalcEngine::catchUpWind() {
  if (windDue_) windUpdate();
}

void TCalcEngine::windUpdate() {
  windDue_ = false;
  // A constant wind stays what it was at the previous update.
  if (constantWindCurrent_) return;
  if (WindFromFile) {
    orvane::WindAtAltitude(WindIndex, WindSpeedNow, WindDirectionNow, PositionZ, WindLastAltitude);
    WindLastAltitude = PositionZ;
  } else {
    WindSpeedNow = WindSpeed;
    WindDirectionNow = WindDirection;
  }
  if (MonteCarloActive) {
    WindSpeedNow += McWindSpeedOffset;
    if (WindSpeedNow < 0) WindSpeedNow = 0;
    WindDirectionNow += McWindDirectionOffset;
  }
  // The direction seldom changes between steps: keep its cosine and sine.
  if (!windTrigValid_ || WindDirectionNow != windCosDirection_) {
    const double r = WindDirectionNow * std::numbers::pi / 180;
    WindCos = std::cos(r);
    WindSin = std::sin(r);
    windCosDirection_ = WindDirectionNow;
    windTrigValid_ = true;
  }
  WindX = -WindSpeedNow * (HeadingCos * WindCos + HeadingSin * WindSin);
  WindY = -WindSpeedNow * (-HeadingSin * WindCos + HeadingCos * WindSin);
  constantWindCurrent_ = !WindFromFile;
}
