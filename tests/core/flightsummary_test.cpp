/*
 * Checks the text of the flight summary, from the header through event and position lines to the
 * file on disk. The fixture fills Globals with a two-stage flight; the functions under test read
 * it and put their lines in the shared SummaryLines, which WriteSummaryFile then writes out.
 * Expected lines are spelled out in full because column positions are part of the result. Since
 * that list is global, a test that adds lines or writes the file sets or clears it first.
 */
#include "calc/flightsummary.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <limits>
#include <string>
#include <vector>

#include "model/errors.h"
#include "model/globals.h"
#include "tests/core/flightfixtures.h"

using namespace flightfixtures;
using Globals::SummaryLines;

namespace {

class FlightSummaryTest : public ::testing::Test {
 protected:
  void SetUp() override {
    twoStageRocket();
    Globals::ProjectName = "Two Stager";
    Globals::TowerLength = 2;
    Globals::FlightHeading = 270;
    // Tower and initial altitude are kept equal, and the initial velocity stays zero, so the
    // header has no lines for special starting conditions.
    Globals::TowerAltitude = 350.5;
    Globals::InitialAltitude = 350.5;
    Globals::Latitude = 52.25;
    // Both impulses are thrust times burn time, 2500 N over 3 s and 700 N over 2.5 s. Setting them
    // here frees the expected text from the step by step sum that addMotor makes.
    Globals::Motors[1]->TotalImpulse = 7500;
    Globals::Motors[2]->TotalImpulse = 1750;
  }
  void TearDown() override { resetFlight(); }
};

}  // namespace

TEST_F(FlightSummaryTest, HeaderLayout) {
  // A line from an earlier run must be gone afterwards: the header starts the list afresh instead
  // of adding to it.
  SummaryLines = {"an old line"};
  Globals::WriteSummaryHeader();
  // Separator lines hold a single blank and are not empty. Parachute area and drag coefficient
  // have four decimals, the other values two.
  const std::vector<std::string> want = {
      "Project:                                             Two Stager",
      " ",
      "Initial Settings:",
      "Tower Length [m]:                                     2.00",
      "Tower Elevation [Deg]:                               85.00",
      "Flight Heading [Deg]:                               270.00",
      "Tower Position above Sea Level [m]:                 350.50",
      "Geographical Latitude of Tower Position [Deg]:       52.25",
      " ",
      "Stages:",
      "Stage 1 Empty Weight [kg]:                            8.00",
      "Stage 1 Rocket Diameter [mm]:                       120.00",
      "Stage 1 Drag Coefficient:                             0.45",
      "Motor 1 Burning Time [s]:                             3.00",
      "Motor 1 Propellant Weight [kg]:                       4.00",
      "Motor 1 Specific Impulse [s]:                       100.00",
      "Motor 1 Remanence [%]:                                0.00",
      "Motor 1 Total Impulse [Ns]:                        7500.00",
      " ",
      "Stage 2 Empty Weight [kg]:                            4.00",
      "Stage 2 Rocket Diameter [mm]:                        80.00",
      "Stage 2 Drag Coefficient:                             0.40",
      "Motor 2 Burning Time [s]:                             2.50",
      "Motor 2 Propellant Weight [kg]:                       1.50",
      "Motor 2 Specific Impulse [s]:                       100.00",
      "Motor 2 Remanence [%]:                                0.00",
      "Motor 2 Total Impulse [Ns]:                        1750.00",
      " ",
      "Parachutes:",
      "Parachute 1 Area [m2]:                                1.5000",
      "Parachute 1 Drag Coefficient [ ]:                     1.3000",
      "Parachute 1 Release Time [s]:                        20.00",
      " ",
      "Trajectory Data:",
      "                     Time (s)   Altitude (m)   Velocity (m/s) Acceleration (m/s2)  ",
  };
  EXPECT_EQ(SummaryLines, want);
  // The header leaves each current reference on the last record of its list.
  EXPECT_EQ(Globals::CurrentStage, Globals::Stages[2].get());
  EXPECT_EQ(Globals::CurrentMotor, Globals::Motors[2].get());
  EXPECT_EQ(Globals::CurrentParachute, Globals::Parachutes[1].get());
}

TEST_F(FlightSummaryTest, InitialConditionLinesAndNoParachutes) {
  // Drops the fixture's two stages and its parachute, so that the header has to leave out the
  // whole parachute block.
  resetFlight();
  addStage(10, 100, 0.5);
  addMotor(2, 1, 1000);
  // The altitude line and the elevation line depend on the initial altitude differing from this
  // one: 100 leaves them out, 600 brings in both. The velocity line depends only on a velocity
  // other than zero.
  Globals::TowerAltitude = 100;
  struct Case {
    double altitude, velocity;
    std::vector<std::string> extra;
  };
  const Case cases[] = {
      {100, 0, {}},
      {100, 50, {"Initial Velocity [m/s]:                              50.00"}},
      {600,
       0,
       {"Initial Altitude above Sea Level [m]:               600.00",
        "Initial Elevation [Deg]:                             85.00"}},
      {600,
       50,
       {"Initial Altitude above Sea Level [m]:               600.00",
        "Initial Velocity [m/s]:                              50.00",
        "Initial Elevation [Deg]:                             85.00"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.altitude) + " " + std::to_string(c.velocity));
    Globals::InitialAltitude = c.altitude;
    Globals::InitialVelocity = c.velocity;
    Globals::WriteSummaryHeader();
    // The 21 fixed lines are eight up to the latitude, a blank, the stages title, three for the
    // stage, five for the motor, a blank and two for the trajectory block. Extra lines go in at
    // index 8, so the last case has 24 lines and its blank at index 11.
    ASSERT_EQ(SummaryLines.size(), 21 + c.extra.size());
    for (size_t i = 0; i < c.extra.size(); ++i) EXPECT_EQ(SummaryLines[8 + i], c.extra[i]);
    EXPECT_EQ(SummaryLines[8 + c.extra.size()], " ");
    // One stage, one motor, no parachute: one blank line, then the trajectory block.
    const size_t n = SummaryLines.size();
    EXPECT_EQ(SummaryLines[n - 4], "Motor 1 Total Impulse [Ns]:                        1000.00");
    EXPECT_EQ(SummaryLines[n - 3], " ");
    EXPECT_EQ(SummaryLines[n - 2], "Trajectory Data:");
  }
}

TEST_F(FlightSummaryTest, EventAndPositionLines) {
  SummaryLines.clear();
  Globals::AddEventLine("Apogee           ", 12.345, 1500.25, 0.01, 9.81);
  Globals::AddEventLine("Touchdown        ", 95.5, -0.42, 12345678.9, -9.8);
  // A bearing of 360 is printed as it comes and not turned into 0.
  Globals::AddPositionLine("Nominal Touchdown Position: ", 1234.5, 360);
  const std::vector<std::string> want = {
      "Apogee              12.35       1500.25           0.01                9.81",
      "Touchdown           95.50         -0.42     12345678.90               -9.80",
      "Nominal Touchdown Position:    1234.50m at     360.00deg",
  };
  EXPECT_EQ(SummaryLines, want);
  // A value that is not finite is refused with an exception before any line is added, which is why
  // the count below is still three.
  EXPECT_THROW(Globals::AddEventLine("Apogee           ", 1, std::nan(""), 0, 0), orvane::CalcError);
  EXPECT_THROW(Globals::AddPositionLine("x", std::numeric_limits<double>::infinity(), 0), orvane::CalcError);
  EXPECT_EQ(SummaryLines.size(), 3u);
}

TEST_F(FlightSummaryTest, SummaryFile) {
  const std::string dir = scratchDirectory("summaryfile");
  // The scratch directory's name already ends in a slash, so file names can be joined straight to
  // it.
  Globals::SummaryFileName = dir + "Summary.TXT";
  SummaryLines = {"first", " ", "last"};
  Globals::WriteSummaryFile();
  // The last line gets its CR LF too, and an empty list therefore gives an empty file.
  EXPECT_EQ(readFile(Globals::SummaryFileName), "first\r\n \r\nlast\r\n");
  SummaryLines.clear();
  Globals::WriteSummaryFile();  // replaces the file
  EXPECT_EQ(readFile(Globals::SummaryFileName), "");
  Globals::SummaryFileName = dir + "no/such/folder/Summary.TXT";
  SummaryLines = {"kept"};
  // The folder does not exist, so the write fails; the lines must survive for another attempt
  // under a different name.
  EXPECT_THROW(Globals::WriteSummaryFile(), orvane::FileError);
  EXPECT_EQ(SummaryLines.size(), 1u);
  std::filesystem::remove_all(dir);
}
