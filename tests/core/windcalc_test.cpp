#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "balloon/core/balloontracker.h"
#include "balloonfixtures.h"
#include "model/errors.h"
#include "model/globals.h"
#include "model/textformat.h"

using namespace orvane;

namespace {

// Observation rows from row 1 (the release); each row's cells as typed.
void fill(TrackerGrid& g, const std::vector<std::vector<std::string>>& rows) {
  g.setRowCount(static_cast<int>(rows.size()) + 1);
  for (size_t r = 0; r < rows.size(); ++r)
    for (size_t c = 0; c < rows[r].size(); ++c)
      g.setCell(static_cast<int>(c), static_cast<int>(r) + 1, rows[r][c]);
}

class WindCalc : public ::testing::Test {
 protected:
  void SetUp() override {
    balloonfixtures::configure({});
    Globals::BalloonAscentVelocity = 2;
    CommitWindProfile({"before", 77, {{0, 1, 2}, {10, 3, 4}, {20, 5, 6}}});
    tracker.grid.setColCount(4);
  }
  BalloonTracker tracker;
};

}  // namespace

TEST_F(WindCalc, TheodolitePointsLieInTheMiddleOfEachLayer) {
  tracker.AzimuthFactor = 1;
  // Seen at 45 degrees elevation, due east of a theodolite 100 m south of the release.
  fill(tracker.grid, {{"0.0", "0.0", "0.0", "0.0"},
                      {"60.0", "90.0", "45.00", "200.0"},
                      {"120.0", "90.0", "45.00", "400.0"},
                      {"180.0", "90.0", "45.00", "600.0"}});
  const std::vector<TProfilePoint> points = tracker.windcalc();
  ASSERT_EQ(points.size(), 3u);
  EXPECT_NEAR(points[0].Altitude, 100, 1e-9);
  EXPECT_NEAR(points[1].Altitude, 300, 1e-9);
  EXPECT_NEAR(points[2].Altitude, 500, 1e-9);
  // Moving east, away from the theodolite: the wind comes from the west.
  EXPECT_EQ(tracker.grid.cell(0, 2), "300.0");
  EXPECT_EQ(tracker.grid.cell(1, 2), "  3.33");
  EXPECT_EQ(tracker.grid.cell(2, 2), "270.00");
  EXPECT_EQ(tracker.grid.cell(0, 4), "");
}

TEST_F(WindCalc, ABalloonBlownDueNorthHasAWindFrom180) {
  tracker.AzimuthFactor = 1;
  Globals::TheodoliteDistance = 100;
  fill(tracker.grid, {{"0.0", "0.0", "0.0", "0.0"}, {"60.0", "0.0", "45.00", "300.0"}});
  const std::vector<TProfilePoint> points = tracker.windcalc();
  ASSERT_EQ(points.size(), 1u);
  EXPECT_NEAR(points[0].Direction, 180, 1e-6);
  EXPECT_NEAR(points[0].Velocity, 200.0 / 60, 1e-6);
}

TEST_F(WindCalc, ElevationNinetyZeroOrNegativeAndAltitudeZero) {
  struct Case {
    const char* elevation;
    const char* altitude;
    double range;  // the balloon's distance from the theodolite
  };
  for (const Case& c : {Case{"90.00", "500.0", 0}, Case{"0.00", "500.0", 100}, Case{"-3.00", "500.0", 100},
                        Case{"30.00", "0.0", 100}}) {
    BalloonTracker t;
    t.AzimuthFactor = 1;
    t.grid.setColCount(4);
    Globals::TheodoliteDistance = 100;
    // Released 100 m north of the theodolite, then seen due east of it.
    fill(t.grid, {{"0.0", "0.0", "0.0", "0.0"}, {"50.0", "90.0", c.elevation, c.altitude}});
    const std::vector<TProfilePoint> points = t.windcalc();
    ASSERT_EQ(points.size(), 1u);
    EXPECT_NEAR(points[0].Velocity, std::hypot(100, c.range) / 50, 1e-9) << c.elevation << " " << c.altitude;
  }
}

TEST_F(WindCalc, RowsPassedOverLeaveAnEmptyRowAndTheNextIntervalStartsAtTheLastUsedRow) {
  tracker.AzimuthFactor = 1;
  fill(tracker.grid, {{"0.0", "0.0", "0.0", "0.0"},
                      {"60.0", "90.0", "45.00", "200.0"},
                      {"90.0", "90.0", "", "300.0"},
                      {"120.0", "90.0", "45.00", "400.0"}});
  const std::vector<TProfilePoint> points = tracker.windcalc();
  ASSERT_EQ(points.size(), 2u);
  EXPECT_NEAR(points[1].Altitude, 300, 1e-9);
  EXPECT_NEAR(points[1].Velocity, 200.0 / 60, 1e-9);
  EXPECT_EQ(tracker.grid.cell(0, 1), "100.0");
  EXPECT_EQ(tracker.grid.cell(0, 2), "");
  EXPECT_EQ(tracker.grid.cell(0, 3), "300.0");
  EXPECT_EQ(tracker.grid.cell(0, 4), "");
}

TEST_F(WindCalc, SpeedMethodInKnotsAndTheFirstRow) {
  tracker.AzimuthUnit = kAzimuthDegrees;
  tracker.ElevationUnit = kSpeedKnots;
  fill(tracker.grid, {{"0.0", "45.0", "0.0"}, {"60.0", "90.0", "10"}, {"120.0", "90.0", "10"}});
  tracker.CalculateWindprofile();
  const TrackerGrid& g = tracker.grid;
  EXPECT_EQ(g.colCount(), 3);
  EXPECT_EQ(g.cell(0, 0), "Altitude");
  EXPECT_EQ(g.cell(1, 0), "Velocity");
  EXPECT_EQ(g.cell(2, 0), "Direction");
  // Seen at azimuth 90 the balloon drifts east: the wind comes from 270.
  EXPECT_EQ(g.cell(0, 1), "120.0");
  EXPECT_EQ(g.cell(1, 1), "  5.14");
  EXPECT_EQ(g.cell(2, 1), "270.00");
  EXPECT_EQ(g.cell(0, 2), "240.0");
  EXPECT_EQ(Globals::WindProfileLast, 1);
}

// The first used row below the release takes its own bearing, as row 2 does.
TEST_F(WindCalc, SpeedMethodWithoutRowTwo) {
  tracker.AzimuthUnit = kAzimuthDegrees;
  fill(tracker.grid, {{"0.0", "45.0", "0.0"}, {"", "", ""}, {"120.0", "10.0", "4"}, {"180.0", "20.0", "4"}});
  tracker.CalculateWindprofile();
  EXPECT_EQ(tracker.grid.cell(2, 2), "190.00");
  EXPECT_EQ(tracker.grid.cell(0, 2), "240.0");
  // The next bearing comes out of the triangle of the two legs.
  EXPECT_EQ(tracker.grid.cell(2, 3), "200.00");
  EXPECT_EQ(tracker.grid.cell(1, 3), "  4.00");
}

// The release row holds the initial azimuth in degrees, whatever the unit.
TEST_F(WindCalc, TheReleaseRowIsDegreesAlsoInTS) {
  Globals::TheodoliteDistance = 100;
  tracker.AzimuthFactor = -0.05625;
  // 1600 TS is a quarter turn counted the other way: -90 degrees, west.
  fill(tracker.grid, {{"0.0", "90.0", "0.0", "0.0"}, {"60.0", "1600.0", "45.00", "100.0"}});
  const std::vector<TProfilePoint> points = tracker.windcalc();
  ASSERT_EQ(points.size(), 1u);
  // From 100 m east to 100 m west of the theodolite: blown west, wind from the east.
  EXPECT_NEAR(points[0].Direction, 90, 1e-6);
  EXPECT_NEAR(points[0].Velocity, 200.0 / 60, 1e-6);
}

// The shared profile holds the new points from index 0, the sentinel after
// them, and the top altitude of the last point.
TEST_F(WindCalc, TheProfileIsCommittedFromIndexZeroWithItsSentinel) {
  tracker.AzimuthUnit = kAzimuthDegrees;
  fill(tracker.grid, {{"0.0", "0.0", "0.0"}, {"50.0", "90.0", "3"}, {"100.0", "90.0", "4"}});
  tracker.CalculateWindprofile();
  const Tprofile& p = Globals::WindProfile;
  EXPECT_EQ(Globals::WindProfileLast, 1);
  EXPECT_EQ(p.Points[0].Altitude, 100);
  EXPECT_EQ(p.Points[0].Velocity, 3);
  EXPECT_EQ(p.Points[1].Altitude, 200);
  EXPECT_EQ(p.Points[2].Altitude, 120000);
  EXPECT_EQ(p.Points[2].Velocity, 4);
  EXPECT_EQ(p.Points[3].Altitude, 0);
  EXPECT_EQ(p.TopAltitude, 200);
  EXPECT_EQ(Globals::WindProfileComment, "before");
}

TEST_F(WindCalc, RefusedObservationsChangeNothing) {
  struct Case {
    const char* elevationUnit;
    std::vector<std::vector<std::string>> rows;
    const char* message;  // the start of the error's text
  };
  std::vector<std::vector<std::string>> tooMany{{"0.0", "0.0", "0.0"}};
  for (int i = 1; i <= 2001; ++i) tooMany.push_back({formatFixed(i, 0, 1), "90.0", "3"});
  const std::vector<Case> cases = {
      {kSpeedMetres,
       {{"0.0", "0.0", "0.0"}, {"50.0", "90.0", "3"}, {"50.0", "90.0", "3"}},
       "Row 3: the time 50.0 s"},
      {kElevationDegrees,
       {{"0.0", "0.0", "0.0"}, {"30.0", "90.0", "40"}, {"30.0", "90.0", "40"}},
       "Row 3: the time 30.0 s"},
      {kSpeedMetres, {{"0.0", "0.0", "0.0"}, {"0.0", "90.0", "3"}}, "Row 2: the time 0.0 s"},
      {kSpeedMetres,
       {{"0.0", "0.0", "0.0"}, {"100.0", "0.0", "10"}, {"101.0", "90.0", "1"}},
       "Row 3: the legs"},
      {kSpeedMetres,
       {{"0.0", "0.0", "0.0"}, {"100.0", "0.0", "10"}, {"150.0", "90.0", "0"}},
       "Row 3: the balloon"},
      {kSpeedMetres, {{"0.0", "0.0", "0.0"}, {"50.0", "9O.0", "3"}}, "Row 2: \"9O.0\" is not a number"},
      {kSpeedMetres, {{"0.0", "0.0", "0.0"}, {"50.0", "90.0", "3 "}}, "Row 2: \"3 \" is not a number"},
      {kElevationDegrees, {{"0.0", "0.0", "0.0"}, {"1,5", "90.0", "40"}}, "Row 2: the time \"1,5\""},
      {kSpeedMetres, {{"0.0", "0.0", "0.0"}}, "No observation row"},
      {kSpeedMetres, tooMany, "A wind profile holds at most 2000 points"},
  };
  for (const Case& c : cases) {
    BalloonTracker t;
    t.AzimuthUnit = kAzimuthDegrees;
    t.ElevationUnit = c.elevationUnit;
    fill(t.grid, c.rows);
    const BalloonTracker before = t;
    const Tprofile profile = Globals::WindProfile;
    const int last = Globals::WindProfileLast;
    try {
      t.CalculateWindprofile();
      ADD_FAILURE() << c.message << ": accepted";
    } catch (const CalcError& e) {
      EXPECT_EQ(std::string(e.what()).substr(0, std::string(c.message).size()), c.message) << e.what();
    }
    EXPECT_EQ(t.grid, before.grid) << c.message;
    EXPECT_EQ(Globals::WindProfileLast, last);
    EXPECT_EQ(Globals::WindProfile.TopAltitude, profile.TopAltitude);
    EXPECT_EQ(Globals::WindProfile.Points[0].Velocity, profile.Points[0].Velocity);
    EXPECT_EQ(Globals::WindProfile.Points[3].Altitude, profile.Points[3].Altitude);
  }
}

// The speed method's altitude is the ascent velocity times the time: at 0 or
// below the balloon does not rise, and too slow a one puts two sightings at
// one altitude as the profile shows it.
TEST_F(WindCalc, SpeedMethodAltitudesThatWouldNotRiseAreRefused) {
  struct Case {
    double ascent;
    std::vector<std::vector<std::string>> rows;
    const char* message;
  };
  const std::vector<Case> cases = {
      {-3,
       {{"0.0", "0.0", "0.0"}, {"60.0", "90.0", "3"}, {"120.0", "90.0", "3"}},
       "Row 2: the balloon does not rise: the ascent velocity must be above 0, it is -3 m/s; a wind "
       "profile's "
       "altitudes must rise"},
      {0,
       {{"0.0", "0.0", "0.0"}, {"60.0", "90.0", "3"}},
       "Row 2: the balloon does not rise: the ascent velocity must be above 0, it is 0 m/s"},
      {0.01,
       {{"0.0", "0.0", "0.0"}, {"60.0", "90.0", "3"}, {"61.0", "90.0", "3"}},
       "Rows 2 and 3: two sightings fall at one altitude: at 60.0 s and 61.0 s the ascent velocity of 0.01 "
       "m/s puts "
       "the balloon at 0.6 m; a wind profile's altitudes must rise"},
  };
  for (const Case& c : cases) {
    Globals::BalloonAscentVelocity = c.ascent;
    BalloonTracker t;
    t.AzimuthUnit = kAzimuthDegrees;
    fill(t.grid, c.rows);
    const BalloonTracker before = t;
    const Tprofile profile = Globals::WindProfile;
    try {
      t.CalculateWindprofile();
      ADD_FAILURE() << c.message << ": accepted";
    } catch (const CalcError& e) {
      EXPECT_EQ(std::string(e.what()).substr(0, std::string(c.message).size()), c.message) << e.what();
    }
    EXPECT_EQ(t.grid, before.grid);
    EXPECT_EQ(Globals::WindProfile, profile);
  }
}

// A row that gives no point is emptied with the others: neither the time of
// an unfinished stopwatch row nor the release row stays in the profile.
TEST_F(WindCalc, RowsWithoutAPointAreEmptied) {
  struct Case {
    const char* elevationUnit;
    std::vector<std::vector<std::string>> rows;
    size_t points;
  };
  const std::vector<Case> cases = {
      {kElevationDegrees,
       {{"0.0", "0.0", "0.0"}, {"60.0", "90.0", "45.00"}, {"120.0", "90.0", "45.00"}, {"150.0"}},
       2},
      {kSpeedMetres, {{"0.0", "45.0", "0.0"}, {"", "10.0", ""}, {"120.0", "10.0", "4"}, {"180.0"}}, 1},
  };
  for (const Case& c : cases) {
    BalloonTracker t;
    t.AzimuthUnit = kAzimuthDegrees;
    t.ElevationUnit = c.elevationUnit;
    fill(t.grid, c.rows);
    t.CalculateWindprofile();
    EXPECT_EQ(t.GridPoints().size(), c.points) << c.elevationUnit;
    for (int r = 1; r < t.grid.rowCount(); ++r) {
      const bool point = !t.grid.cell(0, r).empty();
      EXPECT_EQ(point, t.grid.cell(1, r) != "" && t.grid.cell(2, r) != "") << c.elevationUnit << " row " << r;
      EXPECT_NE(t.grid.cell(0, r), "150.0") << c.elevationUnit;
      EXPECT_NE(t.grid.cell(0, r), "180.0") << c.elevationUnit;
    }
  }
}

// Simulated observations through a constant wind give that wind back.
TEST_F(WindCalc, RoundTripThroughAConstantWind) {
  balloonfixtures::configure({});
  balloonfixtures::constantWind(5, 270);
  tracker.SimulateBalloonFlight();
  tracker.CalculateWindprofile();
  const int n = Globals::WindProfileLast + 1;
  ASSERT_GT(n, 100);
  double speed = 0, direction = 0;
  for (int k = 0; k < n; ++k) {
    const TProfilePoint& p = Globals::WindProfile.Points[k];
    EXPECT_NEAR(p.Direction, 270, 10) << k;
    speed += p.Velocity;
    direction += p.Direction;
  }
  EXPECT_NEAR(speed / n, 5, 0.05);
  EXPECT_NEAR(direction / n, 270, 1);
}
