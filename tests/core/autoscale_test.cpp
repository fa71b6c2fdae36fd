#include "calc/autoscale.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace orvane;

namespace {

struct ScaleCase {
  double min, max;
  double extent, step;
};

class AutoscaleTable : public ::testing::TestWithParam<ScaleCase> {};

TEST_P(AutoscaleTable, ExtentAndStep) {
  const ScaleCase c = GetParam();
  double extent = -1, step = -1;
  autoscale(c.min, c.max, extent, step);
  EXPECT_DOUBLE_EQ(extent, c.extent) << c.min << " .. " << c.max;
  EXPECT_DOUBLE_EQ(step, c.step) << c.min << " .. " << c.max;
}

INSTANTIATE_TEST_SUITE_P(Cases, AutoscaleTable,
                         ::testing::Values(
                             // m = 1000 is an exact power of ten: mantissa 1, not 9.999...
                             ScaleCase{0, 1000, 2000, 500},
                             // a narrow band far from zero is scaled by its width 50
                             ScaleCase{950, 1000, 60, 10}, ScaleCase{-1000, -100, 2000, 500},
                             // nothing to scale: m = 0.1
                             ScaleCase{0, 0, 0.2, 0.05},
                             // a negative power of ten
                             ScaleCase{0, 0.01, 0.02, 0.005},
                             // row borders: 7.5 belongs to the first row, just below to the second
                             ScaleCase{0, 7.5, 10, 2}, ScaleCase{0, 7.4999, 8, 2}, ScaleCase{0, 6.5, 8, 2},
                             ScaleCase{0, 5.5, 7, 1}, ScaleCase{0, 4.5, 6, 1}, ScaleCase{0, 4, 5, 1},
                             ScaleCase{0, 3.75, 4.5, 0.5}, ScaleCase{0, 3, 4, 0.5},
                             ScaleCase{0, 2.75, 3.5, 0.5}, ScaleCase{0, 2, 3, 0.5},
                             ScaleCase{0, 1.75, 2.5, 0.5}, ScaleCase{0, 1.2, 2, 0.5},
                             // the top of a decade
                             ScaleCase{0, 9.999999999, 10, 2}, ScaleCase{-12000, 300, 20000, 5000},
                             // a quantity far beyond 1e8
                             ScaleCase{3e9, 5e9, 6e9, 1e9}));

TEST(Autoscale, EveryExactPowerOfTenHasMantissaOne) {
  // Written as literals: each is the double nearest to its power of ten.
  const double powers[] = {1e-12, 1e-11, 1e-10, 1e-9, 1e-8, 1e-7, 1e-6, 1e-5, 1e-4, 1e-3, 1e-2, 1e-1,
                           1e0,   1e1,   1e2,   1e3,  1e4,  1e5,  1e6,  1e7,  1e8,  1e9,  1e10, 1e15};
  for (double m : powers) {
    double extent = 0, step = 0;
    autoscale(0, m, extent, step);
    EXPECT_NEAR(extent / m, 2.0, 1e-12) << m;
    EXPECT_NEAR(step / m, 0.5, 1e-12) << m;
    autoscale(-m, 0, extent, step);
    EXPECT_NEAR(extent / m, 2.0, 1e-12) << -m;
  }
}

TEST(AxisEnds, FullStepBeyondExactMultiples) {
  EXPECT_DOUBLE_EQ(axisLowerEnd(0, 500), 0);
  EXPECT_DOUBLE_EQ(axisUpperEnd(1000, 500), 1500);
  EXPECT_DOUBLE_EQ(axisLowerEnd(-1000, 500), -1500);
  EXPECT_DOUBLE_EQ(axisUpperEnd(-100, 500), 0);
  EXPECT_DOUBLE_EQ(axisLowerEnd(950, 10), 950);
  EXPECT_DOUBLE_EQ(axisUpperEnd(1000, 10), 1010);
  EXPECT_DOUBLE_EQ(axisLowerEnd(-120, 500), -500);
  EXPECT_DOUBLE_EQ(axisUpperEnd(1200, 500), 1500);
}

TEST(Ticks, LastTickIsNotLostToRounding) {
  // Adding 0.1 seven times gives 0.7000000000000001 > 0.7, and so does 7 * 0.1.
  EXPECT_EQ(tickCount(0, 0.1, 0.7), 8);
  EXPECT_EQ(tickCount(-0.15, 0.05, 0.2), 8);
  EXPECT_EQ(tickCount(0, 500, 2000), 5);
  EXPECT_EQ(tickCount(-1500, 500, 2000), 8);
  EXPECT_EQ(tickCount(950, 10, 1010), 7);
  EXPECT_EQ(tickCount(0, 500, 1999), 4);
  EXPECT_EQ(tickCount(10, 1, 5), 0);
  EXPECT_EQ(tickCount(0, 0, 5), 0);
  EXPECT_DOUBLE_EQ(tickValue(950, 10, 6), 1010);
  // zero but for rounding is zero
  EXPECT_EQ(tickValue(-0.15, 0.05, 3), 0.0);
  EXPECT_FALSE(std::signbit(tickValue(-0.15, 0.05, 3)));
}

TEST(TickLabels, FormatFollowsTheExtent) {
  struct {
    double value, extent;
    const char* text;
  } cases[] = {
      {500, 2000, " 500"},
      {1500, 2000, "1500"},
      {-1500, 2000, "-1500"},
      {10000, 20000, " 10000"},
      {5000, 12000, "  5000"},
      {2.5, 5, " 2.5"},
      {0.05, 0.2, "0.05"},
      {0.005, 0.02, "0.005"},
      {0.0005, 0.002, "0.0005"},
      {0, 0.2, "0.00"},
      {0.0001, 0.0005, " 1.00000000000000E-0004"},
      {-0.0, 2000, "   0"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(tickLabel(c.value, c.extent), c.text) << c.value << " on " << c.extent;
}

}  // namespace
