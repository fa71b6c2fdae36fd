// The quiet descent decides whether a log line is due without dividing. It
// must never call a step short of the interval when the division says the
// line is due, and it must decide all but the steps right at the interval.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <random>
#include <vector>

#include "calc/flightstep.h"

namespace {

// The interval as the flight loop computes it after burnout.
double interval(double pathAcceleration) {
  const double q = 10 / (pathAcceleration + 0.001);
  return q > 5 ? 5 : q;
}

std::vector<double> accelerations() {
  // Settled descents, the bound where 10 / (a + 0.001) passes 5, openings,
  // and the smallest path acceleration the step can give.
  std::vector<double> a = {
      0.01, 0.0100001, 1.999, std::nextafter(1.999, 0.0), std::nextafter(1.999, 9.0), 2.0, 9.81,
      37.5, 1234.5,    1e6};
  std::mt19937_64 random(19);
  std::uniform_real_distribution<double> exponent(-2, 6);
  for (int i = 0; i < 2000; ++i) a.push_back(std::pow(10.0, exponent(random)));
  return a;
}

}  // namespace

TEST(QuietLogInterval, NeverShortWhenTheLineIsDueAndSureElsewhere) {
  std::mt19937_64 random(23);
  for (const double a : accelerations()) {
    const double q = interval(a);
    std::uniform_real_distribution<double> near(0, 1.2 * q);
    std::vector<double> elapsed = {0,
                                   0.01,
                                   q,
                                   std::nextafter(q, 0.0),
                                   std::nextafter(std::nextafter(q, 0.0), 0.0),
                                   std::nextafter(q, 10.0),
                                   q * (1 - 1e-15),
                                   q * (1 - 1e-13),
                                   5,
                                   std::nextafter(5.0, 0.0),
                                   6};
    for (int i = 0; i < 50; ++i) elapsed.push_back(near(random));
    for (const double e : elapsed) {
      SCOPED_TRACE(testing::Message() << "a " << a << ", elapsed " << e << ", interval " << q);
      const bool sure = flightstep::surelyBeforeLogLine(e, a);
      if (sure) {
        EXPECT_LT(e, q) << "a line due by the division was called short";
      }
      // Only a few units in the last place at the interval are left to the
      // division.
      if (e <= q * (1 - 1e-13)) {
        EXPECT_TRUE(sure);
      }
    }
  }
}

TEST(QuietLogInterval, WhatIsNotANumberIsLeftToTheDivision) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const double inf = std::numeric_limits<double>::infinity();
  EXPECT_FALSE(flightstep::surelyBeforeLogLine(1, nan));
  EXPECT_FALSE(flightstep::surelyBeforeLogLine(nan, 1));
  EXPECT_FALSE(flightstep::surelyBeforeLogLine(1, inf));
  EXPECT_FALSE(flightstep::surelyBeforeLogLine(0, inf));
}
