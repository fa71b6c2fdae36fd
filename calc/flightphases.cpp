// The flight phases, one time step each: along the rail, powered and unpowered
// flight in the vertical plane of the heading, and parachute descent. The
// drag is averaged over the step by a two-stage predictor. The steps off the
// rail are in calc/flightstep.h; here are the rail's, the wind update of a
// profile or a changed wind, and the errors that end a step.
#include <algorithm>
#include <charconv>
#include <cmath>
#include <numbers>
#include <string>

#include "calc/calcengine.h"
#include "calc/enginestep.h"
#include "model/errors.h"
#include "model/globals.h"
#include "model/textformat.h"
#include "model/windprofile.h"

using namespace Globals;
using orvane::CalcError;

namespace {

// A mass in kg as a message shows it: a few digits, never the locale's comma.
std::string massText(double m) {
  char buf[32];
  const auto res = std::to_chars(buf, buf + sizeof buf, m, std::chars_format::general, 3);
  return std::string(buf, res.ptr);
}

}  // namespace

// A stage of weight 0 whose propellant burns without remanence ends a hair
// below 0 kg; dividing by that diverges and would be reported as a Mach
// number out of range instead.
void TCalcEngine::massNotPositive(double time, double mass) const {
  throw CalcError(
      "At " + orvane::formatFixed(time, 0, 3) + " s the rocket's mass is " + massText(mass) +
      " kg, with stage " + std::to_string(stageNumber_) +
      " flying: the accelerations need a mass above 0. Check the stage and propellant weights and "
      "the remanence.");
}

void TCalcEngine::thrustIndexNegative(int n) {
  throw orvane::RangeError("The thrust sample index " + std::to_string(n) + " is negative.");
}

void TCalcEngine::totalImpulseZero() const {
  throw CalcError("Motor " + std::to_string(motorNumber_) +
                  " has a total impulse of 0: its propellant consumption cannot be computed.");
}

void TCalcEngine::pathSpeedZero(double time) {
  throw CalcError("The path speed is 0 at " + orvane::formatFixed(time, 0, 3) +
                  " s: the direction of flight is undefined.");
}

void TCalcEngine::parachuteDiverged(double time) {
  throw CalcError("The parachute descent diverged at " + orvane::formatFixed(time, 0, 3) + " s.");
}

void TCalcEngine::dragOutpacesStep(double time, double mass) {
  throw CalcError("The calculation diverged at " + orvane::formatFixed(time, 0, 3) +
                  " s: the drag brakes the " + massText(mass) + " kg rocket faster than " +
                  std::to_string(flightstep::kMaxSubSteps) +
                  " sub-steps of the time step can follow. Check the stage and propellant weights, the "
                  "drag coefficient and the time step.");
}

void TCalcEngine::stateDiverged(double time) {
  throw CalcError("The calculation diverged at " + orvane::formatFixed(time, 0, 3) +
                  " s: the flight state is no longer a finite number.");
}

// The gravity falls linearly with the altitude and reaches 0 near 3,180 km;
// above that it would push the rocket away for ever. No real flight gets
// there, so a run that does is ended rather than logged without end.
void TCalcEngine::gravityLimitReached(double time, double height) {
  throw CalcError("At " + orvane::formatFixed(time, 0, 3) + " s the rocket is " +
                  orvane::formatFixed(height + TowerAltitude, 0, 0) +
                  " m above sea level, where the local gravity would fall to 0 or below: the flight has left "
                  "the range of the gravity model.");
}

void TCalcEngine::ramp() {
  const double f = thrustAndMass(*this);
  requirePositiveMass(*this);
  const double m = CurrentMass;
  const double dt = TimeStep;
  const double gs = LocalGravity * railSin_;
  const double v = PathVelocity;
  const double k = v != 0 ? DragForce / (v * v) : 0;
  // A light rocket with a large drag carries its speed in the predictor far
  // past the one at which the drag balances the thrust less the weight along
  // the rail, or past the air's: the step is flown in sub-steps as in flight.
  // The rail's drag has no sign of its own, so a rocket carried back past 0
  // is pushed on backwards. The rail's few steps can afford the root.
  const double a1 = (f - DragForce) / m - gs;
  const double v1 = v + a1 * dt;
  const double a2 = (f - k * v1 * v1) / m - gs;
  const double pull = f - m * gs;
  const double balance = pull > 0 && k > 0 ? std::sqrt(pull / k) : 0;
  const auto passes = [&](double settled) { return (v - settled) * (v1 - settled) < 0; };
  if (a1 * a2 < 0 || passes(balance) || passes(0)) {
    const double fastest = flightstep::fastestSettledSpeed(k, f, m, LocalGravity);
    const auto subStep = [&] { return flightstep::dragSubStep(k, m, std::fabs(PathVelocity), fastest); };
    double h = subStep(), left = dt;
    for (int n = 1; h < left; ++n) {
      railStep(f, k, h);
      left -= h;
      // Back below the foot of the rail, the rocket rests there, as after a
      // whole step.
      if (RailDistance < 0) break;
      if (n == flightstep::kMaxSubSteps) dragOutpacesStep(FlightTime, m);
      DragForce = k * PathVelocity * PathVelocity;
      h = subStep();
    }
    if (!(RailDistance < 0)) railStep(f, k, left);
  } else {
    railStep(f, k, dt);
  }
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

// One step along the rail over dt, with the drag k v^2.
void TCalcEngine::railStep(double f, double k, double dt) {
  const double m = CurrentMass;
  const double gs = LocalGravity * railSin_;
  const double v = PathVelocity;
  const double d0 = DragForce;
  const double a1 = (f - d0) / m - gs;
  const double v1 = v + a1 * dt;
  const double d1 = k * v1 * v1;
  const double a2 = (f - d1) / m - gs;
  const double v2 = v + a2 * dt;
  const double d2 = k * v2 * v2;
  DragForce = 0.5 * d0 + 0.25 * (d1 + d2);
  RailDistance += (0.5 * a2 * dt + v) * dt;
  PathVelocity = v + a2 * dt;
}

void TCalcEngine::updateWind(double height) {
  if (Globals::WindFromFile) {
    orvane::WindAtAltitude(WindIndex, WindSpeedNow, WindDirectionNow, height, WindLastAltitude);
    WindLastAltitude = height;
  } else {
    WindSpeedNow = Globals::WindSpeed;
    WindDirectionNow = Globals::WindDirection;
  }
  if (Globals::MonteCarloActive) {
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
  constantWindCurrent_ = !Globals::WindFromFile;
}
