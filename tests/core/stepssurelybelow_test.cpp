// The steps a clock surely takes before a limit, against the clock itself:
// walked sum by sum, the clock is below the limit after every one of the
// steps granted, and no more than a few steps short of where it reaches it.
#include "calc/stepssurelybelow.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <random>

namespace {

constexpr long long kMost = 1LL << 31;

// The steps after which the walk is still below the limit, walked, up to
// `most`.
long long walkedBelow(double from, double dt, double limit, long long most) {
  double x = from;
  for (long long j = 0; j < most; ++j) {
    x += dt;
    if (!(x < limit)) return j;
  }
  return most;
}

// The granted steps all stay below the limit and, where the rounding is
// small against the step, give up at most 3 of those walked.
void expectSafeAndClose(double from, double dt, double limit, bool close) {
  SCOPED_TRACE(testing::Message() << std::hexfloat << "from " << from << " dt " << dt << " limit " << limit);
  const long long k = stepsSurelyBelow(from, dt, limit);
  ASSERT_GE(k, 0);
  ASSERT_LE(k, 20'000'000) << "a walk too long for this table";
  const long long walked = walkedBelow(from, dt, limit, k + 10);
  EXPECT_GE(walked, k);
  if (close) {
    EXPECT_LE(walked - k, 3);
  }
}

TEST(StepsSurelyBelow, ClocksOfAFlight) {
  // The flight time towards a stop or an event, the time since the last log
  // line towards 5 s, with the time steps the program offers and odd ones.
  const double steps[] = {0.01, 0.001, 0.0001, 0.02, 0.005, 0.1, 1.0 / 3, 0.0123456789};
  const double froms[] = {0, 0.01, 0.3, 4.99, 12.345, 97.5, 1000.004, -2.5};
  const double spans[] = {0.001, 0.05, 1, 5, 37.7, 300};
  for (double dt : steps)
    for (double from : froms)
      for (double span : spans) expectSafeAndClose(from, dt, from + span, true);
}

TEST(StepsSurelyBelow, LimitsOnTheWalk) {
  // Limits that the walk hits exactly, or misses by the last bit, either
  // way: found by walking the first steps.
  std::mt19937_64 random(19);
  std::uniform_real_distribution<double> fraction(0, 1);
  for (double dt : {0.01, 0.001, 0.1, 0.02}) {
    for (int i = 0; i < 200; ++i) {
      const double from = std::floor(fraction(random) * 1000) * dt;
      double x = from;
      const int n = 1 + static_cast<int>(fraction(random) * 3000);
      for (int j = 0; j < n; ++j) x += dt;
      for (double limit : {x, std::nextafter(x, 0.0), std::nextafter(x, INFINITY)})
        expectSafeAndClose(from, dt, limit, true);
    }
  }
}

TEST(StepsSurelyBelow, RoundingAsLargeAsTheStep) {
  // Far from 0 a sum rounds by a good part of the step, or swallows it.
  struct Case {
    double from, dt, limit;
  };
  const Case cases[] = {
      {1e9, 1e-5, 1e9 + 1},      // each sum off by up to half a unit of 1.2e-7
      {1e12, 1e-4, 1e12 + 0.5},  // units of 1.2e-4: the step rounds to one or none
      {-1e12, 1e-4, -1e12 + 0.5},
      {4503599627370496.0, 0.75, 4503599627370506.0},  // 2^52, where 0.75 rounds to 1
      {1e17, 0.01, 1e17 + 1e3},                        // the step is lost: the clock stands still
      {0, 5e-324, 1e-320},                             // steps of the least subnormal, summed exactly
  };
  for (const Case& c : cases) expectSafeAndClose(c.from, c.dt, c.limit, false);
}

TEST(StepsSurelyBelow, NothingToGrant) {
  constexpr double nan = std::numeric_limits<double>::quiet_NaN();
  struct Case {
    double from, dt, limit;
    long long steps;
  };
  const Case cases[] = {
      {0, 0.01, INFINITY, kMost},  // no stop and no event
      {0, 1e-300, 1e300, kMost},   // more steps than any flight takes
      {-1e308, 1, 1e308, kMost},   // a span too large for a double
      {5, 0.01, 5, 0},             // at the limit already
      {6, 0.01, 5, 0},             // past it
      {0, 0, 5, 0},                // a clock that does not move
      {0, -0.01, 5, 0},            // or moves back
      {0, 10, 5, 0},               // one step leaps the limit
      {nan, 0.01, 5, 0},
      {0, nan, 5, 0},
      {0, 0.01, nan, 0},
      {-INFINITY, 0.01, 5, 0},
      {0, INFINITY, 5, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "from " << c.from << " dt " << c.dt << " limit " << c.limit);
    EXPECT_EQ(stepsSurelyBelow(c.from, c.dt, c.limit), c.steps);
  }
}

}  // namespace
