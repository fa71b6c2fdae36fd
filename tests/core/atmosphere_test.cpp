/*
 * Checks the atmosphere formulas of TCalcEngine, and the helpers Power and AirSpecificHeat,
 * against numbers worked out here. The band functions restate each polynomial by band number, and
 * the bounds test pairs heights on both sides of a bound with the band expected there, so a wrong
 * comparison shows up as a wrong formula. The speed of sound is reached through Mach.
 */
#include "calc/atmosphere.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "calc/calcengine.h"

using Globals::AirSpecificHeat;
using Globals::Power;
using E = TCalcEngine;

namespace {

// Mach is the given speed divided by the speed of sound, so dividing the same speed by it gives
// the speed of sound back. The 666 cancels out.
double soundSpeed(double h) { return 666 / E::Mach(h, 666); }

// Each band's formula written out once more, to check which band a height takes.
double tempBand(int band, double h) {
  // There is no case 2: that band is the constant 225.15, which BandBounds marks with band 0 and
  // does not fetch from here.
  switch (band) {
    case 1:
      return 287.954 - 0.00503015 * h - 1.2859e-7 * h * h;
    case 3:
      return 242.057 - 0.00233854 * h + 7.08133e-8 * h * h;
    case 4:
      return -534.104 + 0.0395468 * h - 6.0177e-7 * h * h + 2.71838e-12 * h * h * h;
    case 5:
      return 867.12 - 0.00978603 * h - 5.75164e-8 * h * h + 8.81316e-13 * h * h * h;
  }
  return 0;
}
double pressBand(int band, double h) {
  switch (band) {
    case 1:
      return std::exp(6.91509 - 1.14097e-4 * h - 2.28553e-9 * h * h + 4.43165e-14 * h * h * h);
    case 2:
      return std::exp(8.73033 - 2.84655e-4 * h + 3.34063e-9 * h * h - 2.28179e-14 * h * h * h);
    case 3:
      return std::exp(-15.5981 + 7.62651e-4 * h - 1.13434e-8 * h * h + 4.44813e-14 * h * h * h);
  }
  return 0;
}
double densBand(int band, double h) {
  const double h2 = h * h, h3 = h2 * h, h4 = h2 * h2;
  switch (band) {
    case 1:
      return std::exp(0.192234 - 9.69341e-5 * h + 2.43238e-11 * h2 - 1.80805e-13 * h3 + 4.88158e-18 * h4);
    case 2:
      return std::exp(-0.396207 - 2.2103e-5 * h - 5.74633e-9 * h2 + 1.03527e-13 * h3 - 6.03361e-19 * h4);
    case 3:
      return std::exp(-121.84 + 0.0047728 * h - 7.13702e-8 * h2 + 4.43973e-13 * h3 - 1.00364e-18 * h4);
  }
  return 0;
}

// Same band, evaluated in another order: equal to rounding. Neighbouring
// bands differ by more than 0.1 percent at every bound.
::testing::AssertionResult sameBand(double got, double want) {
  // The tolerance is relative, so one limit serves pressures near 1000 and densities near 1e-8. A
  // NaN fails the comparison and ends in the failure branch.
  if (std::fabs(got - want) <= 1e-10 * std::fabs(want)) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << got << " is not " << want;
}

}  // namespace

// Below the ground the ground's values, above the model the last band's.
TEST(Atmosphere, ConstantBelowTheGroundAndAboveTheModel) {
  struct Values {
    double temperature, pressure, density, soundSpeed;
  };
  const Values ground{287.954, std::exp(6.91509), std::exp(0.192234), 340.234};
  const Values above{387.4743, std::exp(-10.5613), std::exp(-17.7643), 404.452};
  const struct Case {
    double h;
    Values want;
  } cases[] = {
      {0.0, ground}, {-5.0, ground}, {-1e6, ground}, {120000.001, above}, {200000.0, above}, {1e9, above},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.h);
    EXPECT_DOUBLE_EQ(E::temperature(c.h), c.want.temperature);
    EXPECT_DOUBLE_EQ(E::pressure(c.h), c.want.pressure);
    EXPECT_DOUBLE_EQ(E::density(c.h), c.want.density);
    EXPECT_DOUBLE_EQ(soundSpeed(c.h), c.want.soundSpeed);
  }
  // The last band's own value at its top is near the constant above it.
  EXPECT_NEAR(E::temperature(120000), 387.47, 0.01);
}

// Which side of each bound belongs to which band.
TEST(Atmosphere, BandBounds) {
  struct Case {
    double h;
    int tBand, pBand;  // 0: the constant of the band (225.15 / above 120 km)
  };
  // Temperature gives a bound to the band below it (10000, 23000, 42000, 82000), pressure and
  // density give theirs to the band above (25000, 75000). A < swapped for <= sends one of these
  // rows to the wrong formula.
  const Case cases[] = {
      {10000, 1, 1}, {10000.001, 0, 1}, {23000, 0, 1},     {23000.001, 3, 1}, {24999.999, 3, 1},
      {25000, 3, 2}, {42000, 3, 2},     {42000.001, 4, 2}, {74999.999, 4, 2}, {75000, 4, 3},
      {82000, 4, 3}, {82000.001, 5, 3}, {120000, 5, 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.h);
    EXPECT_TRUE(sameBand(E::temperature(c.h), c.tBand ? tempBand(c.tBand, c.h) : 225.15));
    EXPECT_TRUE(sameBand(E::pressure(c.h), pressBand(c.pBand, c.h)));
    EXPECT_TRUE(sameBand(E::density(c.h), densBand(c.pBand, c.h)));
  }
  // Band 1 gives 287.954 - 50.3015 - 12.859 = 224.79 at 10 km, just under the constant 225.15, so
  // the inequality tells the two apart.
  EXPECT_LT(E::temperature(10000), 225.15);
  EXPECT_LT(soundSpeed(10000), 300.8);
  EXPECT_DOUBLE_EQ(soundSpeed(10000.001), 300.8);
  EXPECT_DOUBLE_EQ(soundSpeed(23000), 300.8);
  // The bands do not meet at 25 km: a step of about 2 percent.
  const double below = E::pressure(std::nextafter(25000.0, 0.0));
  EXPECT_GT(std::fabs(E::pressure(25000) / below - 1), 0.01);
  EXPECT_LT(std::fabs(E::pressure(25000) / below - 1), 0.05);
}

TEST(Atmosphere, SpeedOfSoundBandsStayFarFromZero) {
  for (double h = 0; h <= 121000; h += 250) EXPECT_GT(soundSpeed(h), 250) << h;
}

TEST(Atmosphere, MachNumber) {
  EXPECT_DOUBLE_EQ(E::Mach(0, 340.234), 1);
  EXPECT_EQ(E::Mach(30000, 0), 0);
  EXPECT_DOUBLE_EQ(E::Mach(-10, -340.234), -1);
  EXPECT_DOUBLE_EQ(E::Mach(15000, 601.6), 2);
}

TEST(Atmosphere, Gravity) {
  EXPECT_DOUBLE_EQ(E::Gravity(0), 9.78049);
  // The angle is in degrees. At 90 the 0.0000059 term drops out, because it goes with the squared
  // sine of twice the angle; at 45 that sine is 1 and the term counts in full.
  EXPECT_DOUBLE_EQ(E::Gravity(90), 9.78049 * (1 + 0.0052884));
  EXPECT_DOUBLE_EQ(E::Gravity(180), 9.78049);
  EXPECT_DOUBLE_EQ(E::Gravity(-45), E::Gravity(45));
  const double s2 = std::sin(45 * M_PI / 180) * std::sin(45 * M_PI / 180);
  EXPECT_DOUBLE_EQ(E::Gravity(45), 9.78049 * (1 + 0.0052884 * s2 - 0.0000059));
}

TEST(Atmosphere, Power) {
  EXPECT_DOUBLE_EQ(Power(8, 1.0 / 3), 2);
  EXPECT_EQ(Power(0, 2), 0);
  EXPECT_EQ(Power(0, -1), 0);
  // A base that is not positive gives 0 even where a real result exists: -2 for the cube root of
  // -8, 64 for its square.
  EXPECT_EQ(Power(-8, 1.0 / 3), 0);
  EXPECT_EQ(Power(-8, 2), 0);
  EXPECT_EQ(Power(std::numeric_limits<double>::quiet_NaN(), 2), 0);
}

TEST(Atmosphere, AirSpecificHeat) {
  EXPECT_DOUBLE_EQ(AirSpecificHeat(0), 1005.22);
  EXPECT_DOUBLE_EQ(AirSpecificHeat(650), 1005.13 + 0.190386 * 650 - 4.27882e-6 * 650 * 650);
  const double t = 1450;
  // Terms as large as 76000 cancel down to about 1273 here, so another order of evaluation can
  // cost more digits than EXPECT_DOUBLE_EQ allows.
  EXPECT_TRUE(sameBand(AirSpecificHeat(t), -18031.3 + 43.4957 * t - 0.0364507 * t * t +
                                               1.34034e-5 * t * t * t - 1.80711e-9 * t * t * t * t));
  EXPECT_DOUBLE_EQ(AirSpecificHeat(3000), AirSpecificHeat(2400));
  const double c = -60;
  EXPECT_DOUBLE_EQ(AirSpecificHeat(c),
                   1005.22 + 0.00570587 * c + 5.41434e-4 * c * c - 4.04131e-7 * c * c * c);
}
