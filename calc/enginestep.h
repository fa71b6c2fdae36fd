#pragma once
// The engine's side of one time step: the thrust and the propellant burnt,
// the air and the drag lookup, the wind, the maxima and the checks that end a
// run, around the arithmetic of calc/flightstep.h. They stay members since
// they read and write what the engine computes lazily for the log (air, wind,
// thrust index). Each works on a state S, the engine itself or the flight
// loop's StepState. Included by the engine's own files only.
#include <algorithm>
#include <cmath>

#include "calc/calcengine.h"
#include "calc/flightstep.h"
#include "model/globals.h"

template <class S>
inline void TCalcEngine::requirePositiveMass(const S& s) const {
  if (!(s.CurrentMass > 0)) massNotPositive(s.FlightTime, s.CurrentMass);
}

template <class S>
inline void TCalcEngine::requireFiniteState(const S& s) const {
  requireFiniteState(s, s.PathVelocity);
}

template <class S>
inline void TCalcEngine::requireFiniteState(const S& s, double pathSpeed) const {
  // A NaN would never pass the end test of the loop. Every value of the state
  // reaches the position within a step or two, so the position tells; what is
  // logged or summarised is checked again where it is written.
  if (!std::isfinite(s.PositionX + s.PositionZ + s.PositionY + pathSpeed)) stateDiverged(s.FlightTime);
}

template <class S>
inline void TCalcEngine::gravityUpdate(S& s) {
  setGravity(s);
  requirePositiveGravity(s);
}

template <class S>
inline void TCalcEngine::setGravity(S& s) {
  s.LocalGravity = flightstep::gravityAtHeight(SeaLevelGravity, s.PositionZ + Globals::TowerAltitude);
}

template <class S>
inline void TCalcEngine::requirePositiveGravity(const S& s) const {
  if (!(s.LocalGravity > 0)) gravityLimitReached(s.FlightTime, s.PositionZ);
}

template <class S>
inline void TCalcEngine::airUpdate(S& s) {
  // A diverging state is named as such before the drag table is asked for
  // an impossible Mach number.
  requireFiniteState(s);
  const double h = s.PositionZ + Globals::TowerAltitude;
  s.AirDensity = density(h);
  noteAir(s, h);
}

template <class S>
inline void TCalcEngine::noteAir(S& s, double h) {
  airHeight_ = h;
  airSpeed_ = s.PathVelocity;
  airBurning_ = MotorBurning;
  pressureDue_ = temperatureDue_ = true;
  // Under a parachute the next step needs the density alone: the body's drag
  // is only logged.
  bodyDragDue_ = ChuteOpen && s.PathVelocity >= 0 && s.PathVelocity < flightstep::kSpeedOfAnInRangeMach;
  if (!bodyDragDue_) {
    MachNumber = Mach(h, s.PathVelocity);
    // Sliding back down the rail gives a negative Mach number; the drag tables
    // start at Mach 0, and the drag does not care for the direction.
    DragCoefficient = cd(MotorBurning, std::fabs(MachNumber));
    s.DragForce = 0.5 * s.AirDensity * s.PathVelocity * s.PathVelocity * ReferenceArea * DragCoefficient;
  }
}

template <class S>
inline void TCalcEngine::maximaInPlane(const S& s) {
  const double v2 = s.VelocityX * s.VelocityX + s.VelocityZ * s.VelocityZ;
  if (v2 > MaxSpeedSquared) MaxSpeedSquared = v2;
  const double a2 = s.AccelX * s.AccelX + s.AccelZ * s.AccelZ;
  if (a2 > MaxAccelSquared) MaxAccelSquared = a2;
}

// Thrust of this step, with the propellant burnt in it.
template <class S>
inline double TCalcEngine::thrustAndMass(S& s) {
  const TMotorRec& m = *Globals::CurrentMotor;
  const int n = ThrustIndex;
  if (n < 0) thrustIndexNegative(n);
  double f =
      0.5 * (flightstep::thrustSample(m, n) + flightstep::thrustSample(m, static_cast<long long>(n) + 1));
  if (m.TotalImpulse == 0) totalImpulseZero();
  MassDecrement = (100 - m.Remanence) * 0.01 * m.PropellantWeight * f * Globals::TimeStep / m.TotalImpulse;
  s.CurrentMass -= MassDecrement;
  if (Globals::MonteCarloActive) f *= 1 + 0.01 * m.ThrustDeviation;
  catchUpPressure();
  f += (SeaLevelPressure - AirPressure) * m.NozzleExitArea * 0.0001;
  CurrentThrust = f;
  return f;
}

template <class S>
inline void TCalcEngine::boost(S& s) {
  flyInPlane(s, thrustAndMass(s));
}

template <class S>
inline void TCalcEngine::coast(S& s) {
  flyInPlane(s, 0);
}

// A step in the plane of the flight; one whose explicit change would carry
// the speed past its settled value is flown in sub-steps. A light rocket
// braked hard (at burnout its mass falls to grams) would otherwise overshoot
// in one step far past the air's speed, and from there the overshoots grow
// until it lands faster than light. Its velocity components tell too late:
// the downrange one of a vertical descent dwindles below the smallest
// number, and the path speed never falls below 0.01 m/s.
template <class S>
inline void TCalcEngine::flyInPlane(S& s, double f) {
  requirePositiveMass(s);
  if (s.PathVelocity == 0) pathSpeedZero(s.FlightTime);
  const double dt = Globals::TimeStep;
  if (flightstep::dragRelaxesWithinStep(s.DragForce, f, s.CurrentMass, s.PathVelocity, s.LocalGravity, dt))
      [[unlikely]]
    flyInPlaneSubSteps(s, f, dt);
  else
    flightstep::flyInPlaneStep(s, f, dt);
  // Before a parachute opens the wind only feeds the log's angle of attack. A
  // constant wind is the same at every step, so the log can take it when it
  // writes; a profile's lookup follows the path and is taken now.
  if (Globals::WindFromFile)
    windUpdate(s.PositionZ);
  else
    windDue_ = true;
}

// The step in sub-steps short enough that none passes the settled value,
// each with the thrust, the mass and the drag per squared speed of the step.
// The first starts from the acceleration at the step's own velocity: the one
// the step before left divides by that step's speed, and after a step that
// changed the speed many times over it is no acceleration of this state.
template <class S>
void TCalcEngine::flyInPlaneSubSteps(S& s, double f, double dt) {
  const double m = s.CurrentMass;
  const double k = s.DragForce / (s.PathVelocity * s.PathVelocity);
  const double fastest = flightstep::fastestSettledSpeed(k, f, m, s.LocalGravity);
  const auto subStep = [&] { return flightstep::dragSubStep(k, m, s.PathVelocity, fastest); };
  double h = subStep();
  if (!(h < dt)) {  // a rounding apart from the test
    flightstep::flyInPlaneStep(s, f, dt);
    return;
  }
  const double c = (f - s.DragForce) / (m * s.PathVelocity);
  s.AccelX = c * s.VelocityX;
  s.AccelZ = c * s.VelocityZ - s.LocalGravity;
  double left = dt;
  for (int n = 1;; ++n) {
    flightstep::flyInPlaneStep(s, f, h);
    left -= h;
    if (!(left > 0)) return;
    if (n == flightstep::kMaxSubSteps) dragOutpacesStep(s.FlightTime, m);
    s.PathVelocity = flightstep::pathSpeedOf(s);
    s.DragForce = k * s.PathVelocity * s.PathVelocity;
    h = subStep();
    if (!(h < left)) h = left;
  }
}

template <class S>
inline void TCalcEngine::Parachute(S& s) {
  requirePositiveMass(s);
  catchUpWind(s);  // the overshoot test compares with the wind of the step before
  if (flightstep::parachuteStepOvershoots(s, Globals::TimeStep, WindX, WindY, ChuteDragArea, false))
    parachuteSubSteps(s, Globals::TimeStep);
  else
    parachuteStep(s, Globals::TimeStep);
}

// The step in sub-steps short enough that none passes the settled value:
// half the inverse of the rate at which the fastest velocity relaxes. The
// rate falls as the speeds settle, so a few sub-steps do.
template <class S>
inline void TCalcEngine::parachuteSubSteps(S& s, double dt) {
  const double kz = 0.5 * s.AirDensity * ChuteDragArea / s.CurrentMass;
  const double kh = 0.25 * s.AirDensity * ChuteDragArea / s.CurrentMass;
  const double terminal = kz > 0 && s.LocalGravity > 0 ? std::sqrt(s.LocalGravity / kz) : 0;
  double left = dt;
  for (int n = 0; left > 0; ++n) {
    if (n == flightstep::kMaxSubSteps) parachuteDiverged(s.FlightTime);
    const double rate =
        std::max({2 * kz * std::max(std::fabs(s.VelocityZ), terminal),
                  2 * kh * std::fabs(s.VelocityX - WindX), 2 * kh * std::fabs(s.VelocityY - WindY)});
    double h = 0.5 / rate;
    if (!(h < left)) h = left;
    parachuteStep(s, h);
    left -= h;
  }
}

template <class S>
inline void TCalcEngine::parachuteStep(S& s, double dt) {
  const double m = s.CurrentMass;
  const double cda = ChuteDragArea;
  flightstep::parachuteMove(s, dt, cda);
  // The wind was caught up before the step: only a profile's changes with
  // the height.
  if (!constantWindCurrent_) updateWind(s.PositionZ);
  flightstep::parachuteRelax(s, m, cda, WindX, WindY);
}

template <class S>
inline void TCalcEngine::catchUpWind(const S& s) {
  if (windDue_) windUpdate(s.PositionZ);
}
