#pragma once
// The arithmetic of one time step that needs nothing of the engine: the
// in-plane predictor step, the parachute step's two halves, the overshoot
// tests and the log interval. Each works on a state S, the engine itself or
// the flight loop's StepState, whose members carry the same names; what else
// a step needs comes in as arguments. The engine's side of a step (the
// thrust, the air, the wind, the checks) is in calc/enginestep.h.
#include <algorithm>
#include <cmath>

#include "model/records.h"

namespace flightstep {

inline double thrustSample(const TMotorRec& m, long long i) {
  // A burn that lasts a step longer than the table asks for the sample past
  // its end; the motor has burnt out by then.
  return i <= kThrustSamples - 1 ? m.Thrust[static_cast<size_t>(i)] : 0.0;
}

// A drag of magnitude d against the velocity v: -d for a velocity of 0 or
// more, d below. Turning the sign is exact, as the factor of -1 or 1 it
// stands for, and shorter on the step's chain than a multiplication.
inline double against(double v, double d) { return v >= 0 ? -d : d; }

// A step that needs this many sub-steps is no longer relaxing: it diverges.
// Relaxing takes a handful even from an opening at speed; a velocity held
// off the wind by the rounding of a huge wind never would, and a million a
// step stalled the flight for minutes. The same holds for a rocket braked
// by its own drag.
constexpr int kMaxSubSteps = 1000;

// The highest speed at which a drag k v^2 could balance the thrust f and the
// weight of the mass m together: 0 without drag.
inline double fastestSettledSpeed(double k, double f, double m, double g) {
  const double pull = std::fabs(f) + (g > 0 ? m * g : 0);
  return k > 0 ? std::sqrt(pull / k) : 0;
}

// A sub-step short enough that a drag k v^2 on the mass m carries no speed
// past its settled value: half the inverse of the rate 2 k v / m at which it
// relaxes the speed, taken at the speed or at the settled one, whichever is
// higher. Infinite or not a number without drag: the whole step then.
inline double dragSubStep(double k, double m, double speed, double settled) {
  return 0.5 * m / (2 * k * std::max(speed, settled));
}

// True when the explicit step would carry a drag d at the speed v past the
// speed it relaxes to: the drag relaxes the speed at the rate of dragSubStep,
// 2 k max(v, vs) / m with k = d / v^2 and the fastest settled speed vs
// (k vs^2 = |f| + m g, with the thrust f and the weight of the mass m), and
// a step longer than its inverse overshoots. Times m v, that is 2 d dt
// against m v at the speed, and 2 d dt times 2 (|f| + m g) dt against
// (m v)^2 at vs: one product against (m v)^2, without dividing or a square
// root. The flight loop's gravity is above 0.
inline bool dragRelaxesWithinStep(double d, double f, double m, double v, double g, double dt) {
  const double mv = m * v;
  return 2 * d * dt * std::max(mv, 2 * (std::fabs(f) + m * g) * dt) > mv * mv;
}

// After burnout the log writes a line the more often the harder the rocket
// accelerates, and at least every 5 s.
inline double coastLogInterval(double pathAcceleration) {
  const double interval = 10 / (pathAcceleration + 0.001);
  return interval > 5 ? 5 : interval;
}

// True when `elapsed` is surely short of the log interval after burnout,
// min(5, 10 / (a + 0.001)) for the path acceleration a = sqrt(a2), decided
// without the division: the product of elapsed and the divisor lies below
// 10 by more than the rounding of both the product and the quotient. False
// when it may not be: the division decides then. Up to a2 = 3.9 the interval
// is 5 whatever the rounding (10 / (sqrt(3.9) + 0.001) is 5.06), and the
// square root is not needed either.
inline bool surelyBeforeLogLine(double elapsed, double a2) {
  constexpr double kSurelyBelowTen = 10 * (1 - 0x1p-50);
  if (a2 <= 3.9) return elapsed < 5;
  return elapsed < 5 && elapsed * (std::sqrt(a2) + 0.001) <= kSurelyBelowTen;
}

// The path speed and acceleration: in the plane of the flight, and never 0,
// for the divisions that follow.
template <class S>
inline double pathSpeedOf(const S& s) {
  return std::sqrt(s.VelocityX * s.VelocityX + s.VelocityZ * s.VelocityZ + 0.0001);
}
template <class S>
inline double pathAccelerationOf(const S& s) {
  return std::sqrt(s.AccelX * s.AccelX + s.AccelZ * s.AccelZ + 0.0001);
}

// Under a parachute the maxima take the drift across the plane as well.
template <class S>
inline void raiseMaximaInSpace(const S& s, double& speed2, double& accel2) {
  const double v2 = s.VelocityX * s.VelocityX + s.VelocityZ * s.VelocityZ + s.VelocityY * s.VelocityY;
  if (v2 > speed2) speed2 = v2;
  const double a2 = s.AccelX * s.AccelX + s.AccelZ * s.AccelZ + s.AccelY * s.AccelY;
  if (a2 > accel2) accel2 = a2;
}

// Below this speed a Mach number is surely within the drag table's range, so
// leaving the lookup for later cannot hide an error.
constexpr double kSpeedOfAnInRangeMach = 1e10;

// True when the state a quiet step leaves surely passes the checks and tests
// whose outcome it does not know in advance: gravity above 0, a finite sum of
// the positions (`positions`, summed x, z, y) and of the path speed, a path
// speed below kSpeedOfAnInRangeMach and a squared acceleration `a2` of at
// most 3.9, under which the log interval is 5 s. False when in doubt.
// 0 times a finite sum is a zero, which leaves the probe as it is; an
// infinite sum or a NaN anywhere makes it a NaN, which fails the comparison.
// The probe is never below a2 nor below the scaled path speed, since both
// are positive and rounding keeps the order: a probe of at most 3.9 bounds
// a2 by 3.9 and the path speed by 3.9e9 (which leaves the sum with the
// positions finite too).
inline bool surelyQuiet(double a2, double pathSpeed, double positions, double gravity) {
  const double probe = a2 + pathSpeed * 1e-9 + 0 * positions;
  return probe <= 3.9 && gravity > 0;
}

// Thrust and drag act along the velocity; the new position and velocity use
// the accelerations of the previous step.
template <class S>
[[gnu::always_inline]] inline void flyInPlaneStep(S& s, double f, double dt) {
  const double m = s.CurrentMass;
  const double v = s.PathVelocity;
  const double g = s.LocalGravity;
  const double vx = s.VelocityX;
  const double vz = s.VelocityZ;
  const double d0 = s.DragForce;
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
  s.DragForce = 0.5 * d0 + 0.25 * (d1 + d2);
  s.PositionX += (0.5 * s.AccelX * dt + vx) * dt;
  s.PositionZ += (0.5 * s.AccelZ * dt + vz) * dt;
  s.VelocityX += s.AccelX * dt;
  s.VelocityZ += s.AccelZ * dt;
  s.AccelZ = (f - s.DragForce) * s.VelocityZ / mv - g;
  s.AccelX = (f - s.DragForce) * s.VelocityX / mv;
}

// The explicit step takes the accelerations of the step before. A parachute
// opened at speed brakes so hard that one step carries a velocity past the
// value its drag relaxes it to (the terminal velocity downwards, the wind
// horizontally), and from there the overshoots grow until the descent
// diverges.
// The wind (windX, windY) is the one the step relaxes to, cda the chute's
// drag area. A caller that knows the gravity to be above 0 says so, and the
// test is left out.
template <class S>
[[gnu::always_inline]] inline bool parachuteStepOvershoots(const S& s, double dt, double windX, double windY,
                                                           double cda, bool gravityPositive) {
  auto passes = [](double from, double to, double settled) { return (from - settled) * (to - settled) < 0; };
  if (passes(s.VelocityX, s.VelocityX + s.AccelX * dt, windX)) return true;
  if (passes(s.VelocityY, s.VelocityY + s.AccelY * dt, windY)) return true;
  if (!(gravityPositive || s.LocalGravity > 0)) return false;
  // With gravity, a chute without drag (k = 0) settles at an infinite speed
  // and one with a negative or undefined k at no number: neither is passed.
  const double k = 0.5 * s.AirDensity * cda / s.CurrentMass;
  return passes(s.VelocityZ, s.VelocityZ + s.AccelZ * dt, -std::sqrt(s.LocalGravity / k));
}

// The first half of a parachute step of dt with the chute's drag area cda:
// the move on the accelerations of the step before, and the vertical drag at
// the new velocity. The drag opposes the motion.
template <class S>
[[gnu::always_inline]] inline void parachuteMove(S& s, double dt, double cda) {
  const double m = s.CurrentMass;
  s.PositionX += (0.5 * s.AccelX * dt + s.VelocityX) * dt;
  s.PositionZ += (0.5 * s.AccelZ * dt + s.VelocityZ) * dt;
  // PositionY counts to the left, VelocityY to the right.
  s.PositionY -= (0.5 * s.AccelY * dt + s.VelocityY) * dt;
  s.VelocityX += s.AccelX * dt;
  s.VelocityZ += s.AccelZ * dt;
  s.VelocityY += s.AccelY * dt;
  s.DragForce = 0.5 * s.AirDensity * s.VelocityZ * s.VelocityZ * cda;
  s.AccelZ = against(s.VelocityZ, s.DragForce / m) - s.LocalGravity;
}

// The second half, after the wind at the new height is known: the horizontal
// velocities of the mass m relax towards the wind (windX, windY).
template <class S>
[[gnu::always_inline]] inline void parachuteRelax(S& s, double m, double cda, double windX, double windY) {
  const double rx = s.VelocityX - windX;
  s.AccelX = against(rx, 0.25 * s.AirDensity * rx * rx * cda / m);
  const double ry = s.VelocityY - windY;
  s.AccelY = against(ry, 0.25 * s.AirDensity * ry * ry * cda / m);
}

// Gravity at the height h above sea level, from the sea-level value g0.
inline double gravityAtHeight(double g0, double h) { return g0 - 3.086e-6 * h; }

}  // namespace flightstep
