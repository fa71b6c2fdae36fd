/*
 * Checks SizeBalloon on the default balloon, on settings that end in a message and on random ones,
 * and then the drag law Cd_Balloon at its band limits. A sizing reports through ok and message,
 * while hasResults tells separately whether the numbers may be shown, so a failed sizing can still
 * carry results.
 */
#include "balloon/core/balloonsizing.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "model/textformat.h"

using namespace orvane;

TEST(BalloonSizing, DefaultBalloonsOfBothGases) {
  struct Case {
    bool helium;
    const char* diameter;  // mm, one decimal
    const char* volume;    // m3, four decimals
    const char* gas;
  };
  for (const Case& c :
       {Case{false, "596.5", "0.1111", "Hydrogen"}, Case{true, "615.1", "0.1219", "Helium"}}) {
    BalloonSizingInput in;
    in.Helium = c.helium;
    const BalloonSizingResult r = SizeBalloon(in);
    ASSERT_TRUE(r.ok) << r.message;
    EXPECT_EQ(r.message, "");
    EXPECT_EQ(r.GasName, c.gas);
    EXPECT_EQ(formatFixed(r.InitDiameter, 0, 1), c.diameter);
    EXPECT_EQ(formatFixed(r.GasVolume, 0, 4), c.volume);
    // The texts are padded to fixed widths: a diameter of 596.5 mm takes seven characters with
    // three decimals and gets one blank in front to make eight.
    EXPECT_EQ(r.diameterText, formatFixed(r.InitDiameter, 8, 3));
    EXPECT_EQ(r.volumeText, formatFixed(r.GasVolume, 10, 5));
    EXPECT_EQ(r.diameterText.size(), 8u);
    EXPECT_EQ(r.volumeText.size(), 10u);
  }
}

TEST(BalloonSizing, HeavyBalloonExceedsItsMaximumDiameter) {
  BalloonSizingInput in;
  in.EmptyWeight = 2;
  const BalloonSizingResult r = SizeBalloon(in);
  EXPECT_FALSE(r.ok);
  EXPECT_EQ(r.message, "Invalid Balloon Diameter - Change Settings ");
  // The results stay shown.
  EXPECT_TRUE(r.hasResults);
  EXPECT_GT(r.InitDiameter, 700);
}

// Near a jump of the drag law, with the drag coefficient one step behind, the
// trial velocity never comes within 0.01 m/s: the search ends all the same.
TEST(BalloonSizing, UnreachableVelocityEndsWithAMessage) {
  BalloonSizingInput in;
  in.EmptyWeight = 0.5;
  in.AscentVelocity = 3;
  const BalloonSizingResult r = SizeBalloon(in);
  EXPECT_FALSE(r.ok);
  EXPECT_EQ(r.message, "Ascent Velocity not reachable - Change Settings ");
  EXPECT_FALSE(r.hasResults);
}

// Random settings of the dialog's ranges: every sizing ends, with a result or
// one of the three messages.
TEST(BalloonSizing, EverySettingTheDialogAcceptsEnds) {
  unsigned seed = 12345;
  auto next = [&](double lo, double hi) {
    // Unsigned arithmetic wraps, so the fixed seed draws the same settings on each run. Bits 8 to
    // 23 are used, as the lowest bits of such a generator repeat quickly, and dividing by 65535
    // lets both lo and hi occur.
    seed = seed * 1103515245u + 12345u;
    return lo + (hi - lo) * ((seed >> 8) & 0xffff) / 65535.0;
  };
  int unreachable = 0;
  for (int i = 0; i < 2000; ++i) {
    // A braced list is evaluated from left to right, so the draws reach the fields in a fixed
    // order.
    BalloonSizingInput in{next(0.001, 10), next(0, 10),    next(0.01, 10),
                          next(10, 10000), next(0, 10000), next(0, 1) > 0.5};
    const BalloonSizingResult r = SizeBalloon(in);
    if (!r.ok) {
      EXPECT_TRUE(r.message == kVelocityNotReachable || r.message == kBalloonImplodes ||
                  r.message == kInvalidDiameter)
          << r.message;
      unreachable += r.message == kVelocityNotReachable;
    }
  }
  // Makes sure the sample really contains the search that gives up, or the loop would prove
  // nothing about it.
  EXPECT_GT(unreachable, 0);
}

TEST(BalloonSizing, DragLawAtItsBandLimits) {
  EXPECT_EQ(Cd_Balloon(0), 0);
  EXPECT_EQ(Cd_Balloon(-5), 0);
  struct Jump {
    double re, below, at;
  };
  for (const Jump& j : {Jump{100, 0.99, 1.05}, Jump{10000, 0.41, 0.39}, Jump{200000, 0.07, 0.06}}) {
    // The largest double below the limit still takes the lower band; the limit itself belongs to
    // the upper one.
    EXPECT_NEAR(Cd_Balloon(std::nextafter(j.re, 0)), j.below, 0.01) << j.re;
    EXPECT_NEAR(Cd_Balloon(j.re), j.at, 0.01) << j.re;
  }
  EXPECT_NEAR(Cd_Balloon(1), std::exp(0.04899 + 3.20364), 1e-12);
}
