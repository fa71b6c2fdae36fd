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

// The interval as the flight loop computes it after burnout, from the
// square of the path acceleration.
double interval(double a2) {
  const double q = 10 / (std::sqrt(a2) + 0.001);
  return q > 5 ? 5 : q;
}

std::vector<double> squaredAccelerations() {
  // Settled descents, both sides of the shortcut at 3.9 and of the bound
  // where the quotient passes 5 (a = 1.999), openings, and the smallest
  // square the step can give.
  std::vector<double> a2 = {0.0001,
                            0.00010001,
                            3.9,
                            std::nextafter(3.9, 9.0),
                            3.95,
                            3.996001,
                            std::nextafter(3.996001, 0.0),
                            std::nextafter(3.996001, 9.0),
                            4,
                            96.2,
                            1e6,
                            1e12};
  std::mt19937_64 random(19);
  std::uniform_real_distribution<double> exponent(-4, 12);
  for (int i = 0; i < 2000; ++i) a2.push_back(std::pow(10.0, exponent(random)));
  return a2;
}

}  // namespace

TEST(QuietLogInterval, NeverShortWhenTheLineIsDueAndSureElsewhere) {
  std::mt19937_64 random(23);
  for (const double a2 : squaredAccelerations()) {
    const double q = interval(a2);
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
      SCOPED_TRACE(testing::Message() << "a2 " << a2 << ", elapsed " << e << ", interval " << q);
      const bool sure = flightstep::surelyBeforeLogLine(e, a2);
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
