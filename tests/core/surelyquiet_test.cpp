// A quiet step leaves out its checks and most of its tests when the state it
// leaves surely passes them. It must never pass a state that one of them
// would stop, and it must pass the states of a settled descent.
#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <limits>

#include "calc/flightstep.h"

namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();

struct Leaves {
  const char* what;
  double a2, pathSpeed, positions, gravity;
};

}  // namespace

TEST(SurelyQuiet, PassesASettledDescent) {
  const Leaves settled[] = {
      {"under the main", 0.0001, 5.2, 1234.5 + 800 - 37, 9.80},
      {"under a drogue, drifting", 0.31, 31.7, -4.2e4 + 2.9e3 + 6.1e3, 9.79},
      {"at the most acceleration", 3.9 - 1e-6, 12, 0, 9.81},
      {"far out on the range", 0.002, 8, 3e7, 9.7},
      {"on a thin-air drop", 0.0001, 250, 1e5, 9.5},
  };
  for (const Leaves& l : settled) {
    SCOPED_TRACE(l.what);
    EXPECT_TRUE(flightstep::surelyQuiet(l.a2, l.pathSpeed, l.positions, l.gravity));
  }
}

TEST(SurelyQuiet, LeavesInDoubtToTheFullChecks) {
  const Leaves doubtful[] = {
      // The log interval is shorter than 5 s, or may be.
      {"an acceleration past the shortcut", std::nextafter(3.9, 9.0), 5, 100, 9.8},
      {"the acceleration of a coast", 96.2, 5, 100, 9.8},
      {"an acceleration not a number", kNaN, 5, 100, 9.8},
      {"an infinite acceleration", kInf, 5, 100, 9.8},
      // The drag table may be asked for a Mach number out of its range.
      {"a path speed at the in-range bound", 0.0001, flightstep::kSpeedOfAnInRangeMach, 100, 9.8},
      {"a path speed not a number", 0.0001, kNaN, 100, 9.8},
      {"an infinite path speed", 0.0001, kInf, 100, 9.8},
      // The state has diverged.
      {"positions not a number", 0.0001, 5, kNaN, 9.8},
      {"positions that summed to infinity", 0.0001, 5, kInf, 9.8},
      {"positions that summed to minus infinity", 0.0001, 5, -kInf, 9.8},
      // The gravity has reached its limit.
      {"no gravity", 0.0001, 5, 100, 0},
      {"a gravity below 0", 0.0001, 5, 100, -1e-9},
      {"a gravity not a number", 0.0001, 5, 100, kNaN},
  };
  for (const Leaves& l : doubtful) {
    SCOPED_TRACE(l.what);
    EXPECT_FALSE(flightstep::surelyQuiet(l.a2, l.pathSpeed, l.positions, l.gravity));
  }
}

TEST(SurelyQuiet, PassesOnlyWhatTheFullChecksPass) {
  // Over a grid of states: whatever is passed passes every check and test it
  // stands for, computed as the step computes them.
  const double a2s[] = {0.0001, 1, 3.9, std::nextafter(3.9, 0.0), std::nextafter(3.9, 9.0), 4, kNaN};
  const double speeds[] = {0.01, 40, 1e9, 3.9e9, 4e9, 9.99e9, 1e10, kInf, kNaN};
  const double positions[] = {0, -1e6, 1e300, DBL_MAX, -DBL_MAX, kInf, kNaN};
  const double gravities[] = {9.8, 1e-300, 0, -0.0, -9.8, kNaN};
  for (double a2 : a2s)
    for (double v : speeds)
      for (double p : positions)
        for (double g : gravities) {
          if (!flightstep::surelyQuiet(a2, v, p, g)) continue;
          SCOPED_TRACE(testing::Message()
                       << "a2 " << a2 << " speed " << v << " positions " << p << " g " << g);
          EXPECT_LE(a2, 3.9);
          EXPECT_LT(v, flightstep::kSpeedOfAnInRangeMach);
          EXPECT_TRUE(std::isfinite(p + v));
          EXPECT_GT(g, 0);
        }
}
