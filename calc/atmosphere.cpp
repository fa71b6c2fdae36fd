// The standard atmosphere and gravity of the calculation. Each function is a
// fixed polynomial per altitude band; which side of a bound belongs to which
// band matters, because the bands do not meet exactly.
#include "calc/atmosphere.h"

#include <cmath>

#include "calc/calcengine.h"
#include "model/gravity.h"

namespace {

// Below ground the air of ground level.
inline double clampAltitude(double h) { return h < 0 ? 0 : h; }

// Speed of sound, m/s, at a clamped altitude.
double soundSpeed(double h) {
  // Exactly 10000 belongs to the cubic and gives about 300.41, while any height just above it
  // gives the constant 300.8, so moving the equals sign changes the result.
  if (h <= 10000) return 340.234 - 0.00305528 * h - 6.35237e-8 * h * h - 2.91745e-12 * h * h * h;
  if (h <= 23000) return 300.8;
  const double h2 = h * h;
  const double h3 = h2 * h;
  const double h4 = h2 * h2;
  if (h <= 42000) return -97.4348 + 0.0512093 * h - 2.46944e-6 * h2 + 5.26876e-11 * h3 - 4.08891e-16 * h4;
  if (h <= 82000) return 287.23 - 0.00672549 * h + 4.10293e-7 * h2 - 6.82406e-12 * h3 + 3.37071e-17 * h4;
  if (h <= 120000) return -8698.82 + 0.390509 * h - 6.28567e-6 * h2 + 4.4066e-11 * h3 - 1.128e-16 * h4;
  return 404.452;
}

}  // namespace

double TCalcEngine::temperature(double altitude) {
  const double h = clampAltitude(altitude);
  const double h2 = h * h;
  // The result is in kelvin, 287.954 at ground level. At 10000 this band gives about 224.79, the
  // next one 225.15.
  if (h <= 10000) return 287.954 - 0.00503015 * h - 1.2859e-7 * h2;
  if (h <= 23000) return 225.15;
  if (h <= 42000) return 242.057 - 0.00233854 * h + 7.08133e-8 * h2;
  const double h3 = h2 * h;
  if (h <= 82000) return -534.104 + 0.0395468 * h - 6.0177e-7 * h2 + 2.71838e-12 * h3;
  if (h <= 120000) return 867.12 - 0.00978603 * h - 5.75164e-8 * h2 + 8.81316e-13 * h3;
  return 387.4743;
}

double TCalcEngine::pressure(double altitude) {
  const double h = clampAltitude(altitude);
  const double h2 = h * h;
  const double h3 = h2 * h;
  double l;
  // The bands fit the natural logarithm of the pressure, so the exp at the end yields a positive
  // value, about 1007 at ground level. Unlike in temperature, exactly 25000 or 75000 already
  // belongs to the upper band.
  if (h < 25000)
    l = 6.91509 - 1.14097e-4 * h - 2.28553e-9 * h2 + 4.43165e-14 * h3;
  else if (h < 75000)
    l = 8.73033 - 2.84655e-4 * h + 3.34063e-9 * h2 - 2.28179e-14 * h3;
  else if (h <= 120000)
    l = -15.5981 + 7.62651e-4 * h - 1.13434e-8 * h2 + 4.44813e-14 * h3;
  else
    l = -10.5613;
  return std::exp(l);
}

double TCalcEngine::density(double altitude) {
  const double h = clampAltitude(altitude);
  const double h2 = h * h;
  const double h3 = h2 * h;
  const double h4 = h2 * h2;
  double l;
  // Again a logarithm, with the same bounds as the pressure: exp(0.192234) is about 1.212 at
  // ground level.
  if (h < 25000)
    l = 0.192234 - 9.69341e-5 * h + 2.43238e-11 * h2 - 1.80805e-13 * h3 + 4.88158e-18 * h4;
  else if (h < 75000)
    l = -0.396207 - 2.2103e-5 * h - 5.74633e-9 * h2 + 1.03527e-13 * h3 - 6.03361e-19 * h4;
  else if (h <= 120000)
    l = -121.84 + 0.0047728 * h - 7.13702e-8 * h2 + 4.43973e-13 * h3 - 1.00364e-18 * h4;
  else
    l = -17.7643;
  return std::exp(l);
}

double TCalcEngine::Mach(double altitude, double speed) {
  // The result is proportional to speed and keeps its sign; iterate and catchUpAir take the
  // magnitude before the drag lookup.
  return speed / soundSpeed(clampAltitude(altitude));
}

double TCalcEngine::Gravity(double latitude) { return orvane::seaLevelGravity(latitude); }

namespace Globals {

double Power(double base, double exponent) {
  // NaN needs its own test because every ordered comparison with it is false. Power(0, 0) gives 0
  // here, where std::pow gives 1.
  if (base <= 0 || std::isnan(base)) return 0;
  return std::exp(exponent * std::log(base));
}

double AirSpecificHeat(double temperature) {
  const double t = temperature > 2400 ? 2400 : temperature;
  const double t2 = t * t;
  // Exactly 650 takes the second formula, about 1127.07 against 1126.70 from this one.
  if (t < 650) return 1005.22 + 0.00570587 * t + 5.41434e-4 * t2 - 4.04131e-7 * t2 * t;
  if (t < 1450) return 1005.13 + 0.190386 * t - 4.27882e-6 * t2;
  return -18031.3 + 43.4957 * t - 0.0364507 * t2 + 1.34034e-5 * t2 * t - 1.80711e-9 * t2 * t2;
}

}  // namespace Globals
