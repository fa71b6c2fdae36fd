/*
 * Turns the engine's state into a log line or a plotted point. In a Monte Carlo run writelog sends
 * just the position to the view; otherwise it gathers the columns, checks them and hands them to
 * TrajFile. Both ways end in lineWritten, which gives the view a chance to service a message.
 */
#include "calc/trajectorylog.h"

#include <cmath>
#include <numbers>

#include "calc/calcengine.h"
#include "model/errors.h"
#include "model/globals.h"
#include "model/textformat.h"

using orvane::CalcError;

char* formatLogLine(char* out, const double (&values)[kLogColumns]) {
  for (int i = 0; i < kLogColumns; ++i) {
    out = orvane::formatRealTo(out, values[i]);
    if (i < kLogColumns - 2) *out++ = ' ';
  }
  *out++ = '\r';
  *out++ = '\n';
  return out;
}

// The wind has no vertical part here, so vz enters both vectors unchanged. The 1e-9 keeps the
// divisor above 0 when a speed is 0.
double TCalcEngine::AngleOfAttack(double vx, double vz, double vy, double windX, double windY) {
  const double rx = vx - windX;
  const double ry = vy - windY;
  double c = (vx * rx + vy * ry + vz * vz) /
             (std::sqrt(vx * vx + vz * vz + vy * vy + 1e-9) * std::sqrt(rx * rx + vz * vz + ry * ry + 1e-9));
  // Rounding can carry the cosine of two almost parallel vectors past 1.
  if (c > 1) c = 1;
  if (c < -1) c = -1;
  if (c == 0) return 90;
  const double s = std::sqrt(1 - c * c);
  // fabs folds obtuse angles back, so the result stays within 0 to 90: c = -0.5 gives
  // atan(-1.732), -60 degrees, and returns 60.
  return std::fabs(std::atan(s / c)) * 180 / std::numbers::pi;
}

void TCalcEngine::writelog() {
  if (Globals::MonteCarloActive) {
    plotLine(FlightTime, PositionX, PositionZ);
    return;
  }
  catchUpAir();
  const bool chute = ChuteOpen;
  double chuteCd = 0;
  if (chute) {
    if (ReferenceArea == 0)
      throw CalcError(
          "The active stage has a rocket diameter of 0: the parachute's drag coefficient "
          "cannot be referred to its cross-section.");
    chuteCd = ChuteDragArea / ReferenceArea;
  }
  const double values[kLogColumns] = {
      FlightTime,
      PositionX,
      PositionZ < 0 ? 0.0 : PositionZ,
      VelocityX,
      VelocityZ,
      AccelX,
      AccelZ,
      CurrentMass,
      CurrentThrust,
      LocalGravity,
      chute ? 0.5 * AirDensity * VelocityZ * VelocityZ * ChuteDragArea : DragForce,
      MachNumber,
      chute ? chuteCd : DragCoefficient,
      AirDensity,
      AirPressure,
      AirTemperature,
      PositionY,
      WindSpeedNow <= 0 ? 0.0 : AngleOfAttack(VelocityX, VelocityZ, VelocityY, WindX, WindY),
  };
  // Checked before writeLine, so a line with a NaN or an infinity stops the run and is not
  // written. A NaN height gets past the clamp above, since NaN < 0 is false, and is caught here.
  for (int i = 0; i < kLogColumns; ++i) {
    if (!std::isfinite(values[i]))
      throw CalcError("The calculation diverged at " + orvane::formatFixed(FlightTime, 0, 3) + " s: value " +
                      std::to_string(i + 1) + " of the trajectory log is not a finite number.");
  }
  TrajFile.writeLine(values);
  lineWritten();
}

void TCalcEngine::plotLine(double time, double x, double z) {
  if (!std::isfinite(x) || !std::isfinite(z))
    throw CalcError("The calculation diverged at " + orvane::formatFixed(time, 0, 3) +
                    " s: the position is not a finite number.");
  view_->mcPlot(TraceStarted, x, z);
  lineWritten();
}

void TCalcEngine::lineWritten() {
  if (TraceStarted == 0) TraceStarted = 1;
  view_->serviceOneMessage();
}
