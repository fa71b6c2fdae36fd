#include "model/thrusttable.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <vector>

#include "model/datalines.h"
#include "model/errors.h"
#include "model/globals.h"
#include "model/gravity.h"
#include "model/textreader.h"

namespace orvane {

namespace {

constexpr int kLastSample = kThrustSamples - 1;  // 8000

// Shortest round-trip text of a number, never the locale's comma.
std::string numberText(double x) {
  char buf[32];
  const auto res = std::to_chars(buf, buf + sizeof buf, x);
  return std::string(buf, res.ptr);
}

void checkTimeStep(double timeStep) {
  // A zero step would never advance the resampling and would divide by zero.
  if (!(timeStep > 0) || !std::isfinite(timeStep))
    throw CalcError("The time step must be greater than 0 (it is " + numberText(timeStep) + " s)");
}

// Trapezoid rule over samples 0..last.
double totalImpulse(const std::vector<double>& thrust, int last, double timeStep) {
  double sum = 0;
  for (int j = 0; j < last; ++j) sum += (thrust[j] + thrust[j + 1]) / 2;
  return timeStep * sum;
}

// The samples at the start of the table, 0 after them.
void setThrustTable(TMotorRec& motor, const std::vector<double>& samples) {
  const auto n = static_cast<std::ptrdiff_t>(std::min(samples.size(), motor.Thrust.size()));
  std::copy(samples.begin(), samples.begin() + n, motor.Thrust.begin());
  std::fill(motor.Thrust.begin() + n, motor.Thrust.end(), 0.0);
}

struct CurvePoint {
  double time;
  double thrust;
  int line;
};

TMotorRec& current() {
  if (!Globals::CurrentMotor) throw CalcError("No motor is selected");
  return *Globals::CurrentMotor;
}

}  // namespace

void BuildThrustTable(TMotorRec& motor, int motorType, int steps, double timeStep, double latitude) {
  if (motorType != 0 && motorType != 1) return;  // a File motor keeps its table
  checkTimeStep(timeStep);
  if (steps < 1)
    throw CalcError("The burning time must last at least one time step (" + numberText(timeStep) + " s)");
  if (steps > kLastSample)
    throw RangeError("The burning time of " + std::to_string(steps) +
                     " time steps is longer than the thrust table holds (8000 time steps)");

  const double g = seaLevelGravity(latitude);
  std::vector<double> thrust(static_cast<size_t>(steps) + 1, 0.0);
  if (motorType == 0) {
    const double t = motor.PropellantWeight * g * motor.SpecificImpulse / (steps * timeStep);
    for (int i = 0; i <= steps; ++i) thrust[i] = t;
  } else {
    const double t0 = 2 * motor.PropellantWeight * g * motor.SpecificImpulse / (steps * timeStep);
    thrust[0] = t0;
    for (int i = 1; i <= steps; ++i) thrust[i] = (1 - static_cast<double>(i) / steps) * t0;
  }
  const double impulse = totalImpulse(thrust, steps, timeStep);

  setThrustTable(motor, thrust);
  motor.TotalImpulse = impulse;
}

void ReadThrustFile(TMotorRec& motor, double timeStep, double latitude) {
  TextReader reader = TextReader::fromFile(motor.ThrustFileName);
  ReadThrustText(reader, motor, timeStep, latitude);
}

void ReadThrustText(TextReader& reader, TMotorRec& motor, double timeStep, double latitude) {
  const std::string& file = reader.fileName();
  reader.skipLine();  // comment
  const double propellantWeight = readValueLine(reader);
  const double nozzleExitArea = readValueLine(reader);
  const double remanence = readValueLine(reader);

  // Only white space left is the end: a trailing blank line adds no point.
  std::vector<CurvePoint> points;
  while (!reader.atEnd()) {
    int line = 0, timeLine = 0;
    const auto v = readDataLine<2>(reader, &line, &timeLine);
    // A time that does not rise means the file is no thrust curve.
    if (!points.empty() && !(v[0] > points.back().time))
      throw FormatError(file, timeLine,
                        "the time " + numberText(v[0]) + " s does not rise above the " +
                            numberText(points.back().time) + " s of the line before");
    points.push_back({v[0], v[1], line});
  }
  if (points.size() < 2) reader.fail("a thrust curve needs at least two lines of time and thrust");
  const CurvePoint& last = points.back();
  const double first = points.front().time;
  const double burnTime = last.time - first;
  if (!(burnTime > 0) || !std::isfinite(burnTime))
    throw FormatError(file, last.line, "the times of the thrust curve do not ascend");
  checkTimeStep(timeStep);

  // The samples filled so far; the table is cleared beyond them.
  std::vector<double> thrust(1, points.front().thrust);
  thrust.reserve(static_cast<size_t>(std::min(burnTime / timeStep + 3, double{kThrustSamples})));
  // The current segment (t0, T0)-(t1, T1), times relative to the first point.
  double t0 = 0, T0 = points[0].thrust;
  double t1 = points[1].time - first, T1 = points[1].thrust;
  int line1 = points[1].line;
  size_t next = 2;
  int n = 1;              // next sample to fill
  double tau = timeStep;  // its time, the time step added once per sample
  // Adding the step again and again drifts by a few ulps, and a sample that
  // lands just past a point of the curve still belongs to that point:
  // otherwise a curve ending on a sample time (2 s at 0.01 s) loses its last
  // sample, and a step's worth of its impulse with it.
  const double slack = timeStep * 1e-6;
  auto fillSample = [&] {
    if (n > kLastSample)
      throw RangeError(file + ": the thrust curve lasts " + numberText(burnTime) +
                       " s, longer than the thrust table holds (8000 time steps of " + numberText(timeStep) +
                       " s)");
    const double at = tau > t1 && tau <= t1 + slack ? t1 : tau;
    double value = T0 + (T1 - T0) * (at - t0) / (t1 - t0);
    // Beyond the last point a falling segment extrapolates below zero: no
    // negative thrust (it would add mass).
    if (at > t1 && value < 0) value = 0;
    // Times a hair apart, or thrusts near the largest number, give a sample
    // that is no number: the engine could not fly it, nor a project store it.
    if (!std::isfinite(value))
      throw FormatError(
          file, line1,
          "the thrust at " + numberText(tau) +
              " s cannot be interpolated from this line and the one before: their times lie too "
              "close together for their thrusts");
    thrust.push_back(value);
    ++n;
    tau += timeStep;
  };
  do {
    if (t0 < tau && tau <= t1 + slack) {
      fillSample();
    } else {
      if (next >= points.size()) break;  // keep the last real segment
      t0 = t1;
      T0 = T1;
      t1 = points[next].time - first;
      T1 = points[next].thrust;
      line1 = points[next].line;
      ++next;
    }
  } while (next < points.size());
  // The last segment, up to the first sample past the burning time.
  do fillSample();
  while (!(tau > burnTime + slack));

  const int lastSample = n - 1;
  const double impulse = totalImpulse(thrust, lastSample, timeStep);
  if (!std::isfinite(impulse))
    throw FormatError(file, last.line,
                      "the thrusts of the curve are too large: its total impulse is no number");
  const double g = seaLevelGravity(latitude);
  const double specificImpulse = impulse / (propellantWeight * g);
  if (!std::isfinite(specificImpulse)) throw FormatError(file, 2, "the propellant weight must not be 0");

  motor.PropellantWeight = propellantWeight;
  motor.NozzleExitArea = nozzleExitArea;
  motor.Remanence = remanence;
  motor.BurnTime = burnTime;
  setThrustTable(motor, thrust);
  motor.TotalImpulse = impulse;
  motor.SpecificImpulse = specificImpulse;
}

void BuildThrustTable(int motorType, int steps) {
  BuildThrustTable(current(), motorType, steps, Globals::TimeStep, Globals::Latitude);
}

void ReadThrustFile() { ReadThrustFile(current(), Globals::TimeStep, Globals::Latitude); }

}  // namespace orvane
