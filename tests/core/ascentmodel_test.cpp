#include "balloon/core/ascentmodel.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include "balloon/core/balloontracker.h"
#include "balloonfixtures.h"
#include "model/errors.h"
#include "model/textformat.h"

using namespace orvane;

namespace {

double num(const TrackerGrid& g, int col, int row) {
  double v = 0;
  EXPECT_TRUE(cleanNumber(g.cell(col, row), v))
      << "cell " << col << "," << row << ": '" << g.cell(col, row) << "'";
  return v;
}

class AscentModel : public ::testing::Test {
 protected:
  void SetUp() override {
    balloonfixtures::configure({});
    balloonfixtures::calmProfile();
  }
  BalloonTracker tracker;
};

}  // namespace

TEST_F(AscentModel, DefaultBalloonInCalmAirBurstsNear5373Metres) {
  tracker.SimulateBalloonFlight();
  const TrackerGrid& g = tracker.grid;
  EXPECT_EQ(g.cell(0, 1), "  0.0");
  EXPECT_EQ(g.cell(1, 1), " 0.0");
  EXPECT_EQ(g.cell(2, 1), " 0.0");
  EXPECT_EQ(g.cell(3, 1), "  0.0");
  EXPECT_EQ(g.cell(3, 0), "Altitude");
  EXPECT_EQ(g.cell(0, 2), " 16.8");
  EXPECT_EQ(g.cell(3, 2), " 52.3");
  const int last = g.rowCount() - 1;
  // The burst comes a few steps after the last mark, 5350 m.
  EXPECT_NEAR(tracker.SimAltitude, 5373, 3);
  EXPECT_NEAR(num(g, 3, last), 5356, 5);
  EXPECT_NEAR(num(g, 0, last), 1650, 5);
  // One row per 50 m mark.
  EXPECT_EQ(last - 1, static_cast<int>(num(g, 3, last) / 50));
  // The model's mean ascent velocity for 3.33 m/s wanted.
  EXPECT_NEAR(num(g, 3, last) / num(g, 0, last), 3.25, 0.01);
}

// The explicit step of about 3 s overshoots the steady velocity: it
// alternates from step to step. A run stopping at one observation time keeps
// the velocity of that step.
TEST_F(AscentModel, VelocityAlternatesFromStepToStep) {
  double previous = 0;
  for (int T = 5; T < 40; T += 2) {
    BalloonTracker t;
    t.grid.setColCount(4);
    t.grid.setCell(0, 2, formatFixed(T, 0, 1));
    t.vertical(0);
    const double v = t.SimVelocity;
    EXPECT_TRUE(std::fabs(v - 2.96) < 0.02 || std::fabs(v - 3.44) < 0.02) << T << ": " << v;
    if (previous != 0 && std::fabs(previous - v) > 0.1) {
      EXPECT_NEAR(previous + v, 2.96 + 3.44, 0.04);
    }
    previous = v;
  }
}

// A fast balloon climbs more than 50 m a step: every step that passes a mark
// writes a row and the mark moves past the new altitude.
TEST_F(AscentModel, AStepPassingSeveralMarksWritesOneRowAndRaisesTheMarkPastIt) {
  balloonfixtures::configure({10, 0, 10, 10000, 10000, true});
  tracker.vertical(1);
  const TrackerGrid& g = tracker.grid;
  EXPECT_EQ(g.rowCount() - 2, 148);
  double climbMax = 0;
  for (int r = 3; r < g.rowCount(); ++r) {
    const double climb = num(g, 3, r) - num(g, 3, r - 1);
    climbMax = std::max(climbMax, climb);
    // No two rows within one 50 m band.
    EXPECT_GT(std::floor(num(g, 3, r) / 50), std::floor(num(g, 3, r - 1) / 50)) << r;
  }
  EXPECT_GT(climbMax, 60);
}

TEST_F(AscentModel, ModeZeroGivesEachObservationTimeAnAltitude) {
  TrackerGrid& g = tracker.grid;
  g.setColCount(4);
  // Observations closer together than a step all get the step's altitude.
  const char* times[] = {"10.0", "20.0", "21.0", "21.5", "60.0"};
  for (int i = 0; i < 5; ++i) g.setCell(0, 2 + i, times[i]);
  tracker.vertical(0);
  EXPECT_EQ(g.rowCount(), 7);
  for (int r = 2; r < 7; ++r) EXPECT_FALSE(g.cell(3, r).empty()) << r;
  EXPECT_NEAR(num(g, 3, 2), 10 * 3.25, 5);
  EXPECT_NEAR(num(g, 3, 6), 60 * 3.25, 8);
  EXPECT_LE(num(g, 3, 3), num(g, 3, 4));
  EXPECT_LE(num(g, 3, 4), num(g, 3, 5));
}

TEST_F(AscentModel, ModeZeroWithAnEmptyRowTwoServesItAfterTheFirstStepAndStops) {
  TrackerGrid& g = tracker.grid;
  g.setColCount(4);
  g.setCell(0, 4, "40.0");
  tracker.vertical(0);
  EXPECT_EQ(g.rowCount(), 3);
  EXPECT_FALSE(g.cell(3, 2).empty());
  EXPECT_LT(num(g, 3, 2), 15);
  EXPECT_EQ(tracker.Notices,
            std::vector<std::string>{"1 observation row was left out, row 4: row 3 has no time, and "
                                     "the ascent model stops there"});
}

TEST_F(AscentModel, ModeZeroCutsTheRowsAfterTheBurst) {
  TrackerGrid& g = tracker.grid;
  g.setColCount(4);
  g.setCell(0, 2, "100.0");
  g.setCell(0, 3, "5000.0");
  g.setCell(0, 4, "6000.0");
  g.setCell(1, 6, "12.5");  // half an observation is one as well; empty rows are none
  tracker.vertical(0);
  EXPECT_EQ(g.rowCount(), 3);
  EXPECT_FALSE(g.cell(3, 2).empty());
  ASSERT_EQ(tracker.Notices.size(), 1u);
  const std::string& n = tracker.Notices[0];
  const std::string head = "3 observation rows were left out from row 3 on: the balloon bursts at ";
  EXPECT_EQ(n.substr(0, head.size()), head) << n;
  EXPECT_NEAR(std::stod(n.substr(head.size())), 1655, 5) << n;
  EXPECT_EQ(n.substr(n.size() - 22), " m, before their times") << n;
}

TEST_F(AscentModel, ZeroDistanceToTheTheodolite) {
  Globals::TheodoliteDistance = 0;
  tracker.SimulateBalloonFlight();
  EXPECT_EQ(Globals::TheodoliteDistance, 1e-9);
  EXPECT_EQ(tracker.grid.cell(2, 1), " 0.0");
  // Calm air: the balloon stays above the theodolite.
  EXPECT_EQ(tracker.grid.cell(2, 2), "90.00");
}

TEST_F(AscentModel, ANegativeWindSpeedStopsTheRunWithoutItsRow) {
  CommitWindProfile({"odd", 1000, {{0, 2, 90}, {100, -1, 90}}});
  tracker.SimulateBalloonFlight();
  const TrackerGrid& g = tracker.grid;
  ASSERT_GE(g.rowCount(), 2);
  EXPECT_LT(num(g, 3, g.rowCount() - 1), 60 + 50);
  EXPECT_LT(tracker.SimAltitude, 70);
}

TEST_F(AscentModel, SettingsThatCannotFlyAreRefusedBeforeTheGridChanges) {
  struct Case {
    const char* what;
    void (*spoil)();
  };
  const Case cases[] = {
      {"initial diameter", [] { Globals::BalloonInitDiameter = 0; }},
      {"initial diameter", [] { Globals::BalloonInitDiameter = std::nan(""); }},
      {"maximum diameter", [] { Globals::BalloonMaxDiameter = -1; }},
      {"total mass",
       [] {
         Globals::BalloonEmptyWeight = -1;
         Globals::BalloonPayload = 0;
       }},
      {"total mass", [] { Globals::BalloonPayload = HUGE_VAL; }},
      {"The balloon bursts at release: its initial diameter 0.7 m is not below its maximum diameter 0.7 m",
       [] { Globals::BalloonInitDiameter = 0.7; }},
      {"The balloon bursts at release: its initial diameter 596.5 m is not below its maximum diameter 0.7 m",
       [] { Globals::BalloonInitDiameter = 596.5; }},
  };
  for (const Case& c : cases) {
    balloonfixtures::configure({});
    c.spoil();
    BalloonTracker t;
    t.grid.setCell(0, 5, "keep");
    const TrackerGrid before = t.grid;
    for (int mode : {0, 1}) {
      try {
        t.vertical(mode);
        ADD_FAILURE() << c.what << " accepted";
      } catch (const CalcError& e) {
        EXPECT_NE(std::string(e.what()).find(c.what), std::string::npos) << e.what();
      }
      EXPECT_EQ(t.grid, before) << c.what;
    }
    // The simulation command lays out no grid for it.
    EXPECT_THROW(t.SimulateBalloonFlight(), CalcError);
    EXPECT_EQ(t.grid, before) << c.what;
  }
}

// A balloon that floats: the drag law overflows at last, and the step that
// is no number ends the run with a message instead of a burst at a NaN.
TEST_F(AscentModel, AFloatingBalloonEndsWithACalcErrorNamingTimeAndAltitude) {
  balloonfixtures::configure({8, 1, 2, 10000, 0, true});
  try {
    tracker.vertical(1);
    FAIL() << "no error; rows " << tracker.grid.rowCount() << " altitude " << tracker.SimAltitude;
  } catch (const CalcError& e) {
    const std::string m = e.what();
    EXPECT_NE(m.find(" s, altitude "), std::string::npos) << m;
  }
  // The rows written stay.
  EXPECT_GT(tracker.grid.rowCount(), 2);
}

TEST(BalloonAngles, TanAndArg) {
  using std::numbers::pi;
  EXPECT_NEAR(orvane::tan(pi / 4), 1, 1e-12);
  struct Case {
    double p1, p2, degrees;
  };
  for (const Case& c : {Case{1, 0, 0}, Case{0, 1, 90}, Case{-1, 0, 180}, Case{0, -1, 270}, Case{1, 1, 45},
                        Case{-1, -1, 225}, Case{0, 0, 0}})
    EXPECT_NEAR(Arg(c.p1, c.p2) * 180 / pi, c.degrees, 1e-9) << c.p1 << "," << c.p2;
}

// The gas laws are fits in degrees Celsius; the model hands them kelvin.
TEST(BalloonGas, Functions) {
  EXPECT_NEAR(rhoH2(0), 0.08980, 0.00001);
  EXPECT_NEAR(rhoHe(0), 0.17835, 0.00001);
  EXPECT_EQ(HeCp(1), 5200);
  EXPECT_EQ(H2Cp(0), 14077.4);
  EXPECT_NEAR(my(0), 1.68993e-5, 1e-12);
}
