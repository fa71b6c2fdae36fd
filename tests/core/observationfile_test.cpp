/*
 * Checks that observation files load into a tracker's grid and the shared settings in Globals, and
 * that saving gives the same bytes back. Loading fills both places at once, so the tests look at
 * the grid and at Globals after success as well as after a refusal. Faulty input is made by
 * altering the text of one sound fixture file, which has thirteen lines of settings and unit codes
 * before its rows. The last test follows the other route, from a grid to a wind profile file and
 * back.
 */
#include "balloon/core/observationfile.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "balloon/core/balloontracker.h"
#include "balloonfixtures.h"
#include "model/errors.h"
#include "model/globals.h"
#include "testfiles.h"

using namespace orvane;

namespace {

const std::string kFixtures = std::string(ORVANE_FIXTURE_DIR) + "/balloon/";

// Every test gets its own tracker and directory, but Globals outlives them. SetUp therefore
// configures the shared settings again, so that values loaded by one test do not reach the next.
class ObservationFile : public ::testing::Test {
 protected:
  void SetUp() override {
    balloonfixtures::configure({});
    dir = testfiles::freshDir();
  }
  void TearDown() override { std::filesystem::remove_all(dir); }
  std::filesystem::path dir;
  BalloonTracker tracker;
};

}  // namespace

TEST_F(ObservationFile, ReadsTheSettingsUnitsAndRows) {
  tracker.LoadObservations(kFixtures + "SMALL.OBS");
  EXPECT_EQ(Globals::WindProfileComment, "Two observations");
  EXPECT_EQ(Globals::BalloonEmptyWeight, 0.1);
  EXPECT_EQ(Globals::BalloonPayload, 0);
  EXPECT_EQ(Globals::BalloonGasName, "Hydrogen");
  // The file and Globals hold diameters in metres, while the messages about bounds speak of
  // millimetres.
  EXPECT_EQ(Globals::BalloonMaxDiameter, 0.7);
  EXPECT_EQ(Globals::BalloonInitDiameter, 0.5965);
  EXPECT_EQ(Globals::TheodoliteDistance, 100);
  EXPECT_EQ(Globals::BalloonInitAzimuth, 45);
  EXPECT_EQ(Globals::BalloonSiteAltitude, 250);
  EXPECT_EQ(Globals::BalloonAscentVelocity, 3.33);
  EXPECT_EQ(tracker.AzimuthUnit, "TS (0-6400)");
  EXPECT_EQ(tracker.ElevationUnit, "Knots");
  const TrackerGrid& g = tracker.grid;
  EXPECT_EQ(g.colCount(), 3);
  // Row 0 holds the headings, so four rows mean three observations.
  EXPECT_EQ(g.rowCount(), 4);
  EXPECT_EQ(g.cell(0, 0), "Time");
  EXPECT_EQ(g.cell(0, 1), "  0.0");
  EXPECT_EQ(g.cell(1, 1), "45.00");
  EXPECT_EQ(g.cell(2, 1), " 0.00");
  EXPECT_EQ(g.cell(0, 2), " 60.0");
  EXPECT_EQ(g.cell(1, 2), "1600.50");
  EXPECT_EQ(g.cell(2, 3), "12.25");
}

TEST_F(ObservationFile, WritesByteForByteAndRoundTrips) {
  tracker.LoadObservations(kFixtures + "SMALL.OBS");
  const std::string out = (dir / "OUT.OBS").string();
  // An altitude column and rows that are no numbers are not saved.
  tracker.grid.setColCount(4);
  tracker.grid.setCell(3, 2, "123.0");
  // Adds rows 4 and 5. Row 4 has a time and an azimuth but no third number, and row 5 has two
  // numbers but a time that is none; either is enough to keep a row out of the file.
  tracker.grid.setRowCount(6);
  tracker.grid.setCell(0, 4, "70.0");
  tracker.grid.setCell(1, 4, "12");
  tracker.grid.setCell(0, 5, "x");
  tracker.grid.setCell(1, 5, "1");
  tracker.grid.setCell(2, 5, "2");
  tracker.SaveObservations(out);
  EXPECT_EQ(testfiles::readFile(out), testfiles::readFile(kFixtures + "SMALL.OBS"));

  // Cleared so that the 250 expected below can only come from the saved file.
  Globals::BalloonSiteAltitude = 0;
  BalloonTracker again;
  again.LoadObservations(out);
  EXPECT_EQ(Globals::BalloonSiteAltitude, 250);
  EXPECT_EQ(again.grid.rowCount(), 4);
  EXPECT_EQ(again.grid.cell(1, 2), "1600.50");
}

TEST_F(ObservationFile, UnitCodesComeFromTheSelectedItemsTexts) {
  struct Case {
    const char* azimuth;
    const char* elevation;
    const char* codes;
  };
  for (const Case& c :
       {Case{"Degrees (0-360)", "Degrees", "0\r\n0\r\n"}, Case{"TS (0-6400)", "m/s", "1\r\n1\r\n"},
        Case{"Degrees (0-360)", "Knots", "0\r\n2\r\n"}}) {
    const std::string text =
        ObservationFileText(CurrentBalloonSettings(), c.azimuth, c.elevation, TrackerGrid());
    // With no observations in the grid the text ends with the two unit codes. Each is one digit
    // and CR LF, so together they are the last 6 characters.
    EXPECT_EQ(text.substr(text.size() - 6), c.codes) << c.azimuth << " " << c.elevation;
  }
}

TEST_F(ObservationFile, ADamagedFileChangesNothing) {
  const std::string good = testfiles::readFile(kFixtures + "SMALL.OBS");
  // Lines count from 1: lineStart(1) is 0, and lineStart(3) is the place after the second CR LF.
  // The line must exist, as the result of find is used unchecked.
  auto lineStart = [&](int n) {
    size_t pos = 0;
    for (int i = 1; i < n; ++i) pos = good.find("\r\n", pos) + 2;
    return pos;
  };
  // Only the text before the CR LF is exchanged, so the later lines keep their numbers.
  auto replaceLine = [&](int n, const std::string& with) {
    const size_t a = lineStart(n), b = good.find("\r\n", a);
    return good.substr(0, a) + with + good.substr(b);
  };
  struct Case {
    std::string text;
    int line;
    const char* what;
  };
  const std::vector<Case> cases = {
      {good.substr(0, lineStart(13)), 13, "the file ends before line 13"},
      {good.substr(0, lineStart(6)), 6, "the file ends before line 6"},
      {replaceLine(12, "2"), 12, "the azimuth unit is 2"},
      {replaceLine(13, "3"), 13, "the elevation unit is 3"},
      {replaceLine(13, "-1"), 13, "the elevation unit is -1"},
      {replaceLine(7, "0,5965"), 7, "not a number"},
      {replaceLine(15, " 6.0E+0001 1600 1O"), 15, "not a number"},
      {replaceLine(15, " 6.0E+0001 1600"), 15, "the row holds only 2 numbers"},
      {replaceLine(16, " 1.2E+0002"), 16, "the row holds only 1 number"},
      {replaceLine(5, "Neon"), 5, "the gas 'Neon' is neither Hydrogen nor Helium"},
      {replaceLine(6, " 7.0E+0002"), 6, "\"Balloon Max Diameter [mm]\" is 700000"},
      {replaceLine(11, " 0.0E+0000"), 11, "\"Ascent Velocity [m/s]\" is 0"},
  };
  for (const Case& c : cases) {
    const std::string path = (dir / "BAD.OBS").string();
    testfiles::writeFile(path, c.text);
    BalloonTracker t;
    // A mark in the grid: without it, a load that cleared the grid before failing could look the
    // same as one that left it alone.
    t.grid.setCell(0, 3, "keep");
    const BalloonTracker before = t;
    // The settings are shared by all trackers, so the copy of the tracker does not cover them and
    // they need their own snapshot.
    const BalloonSettings settings = CurrentBalloonSettings();
    try {
      t.LoadObservations(path);
      ADD_FAILURE() << c.what << ": accepted";
    } catch (const FormatError& e) {
      EXPECT_EQ(e.fileName(), path);
      EXPECT_EQ(e.lineNo(), c.line) << e.what();
      EXPECT_NE(std::string(e.what()).find(c.what), std::string::npos) << e.what();
    }
    EXPECT_EQ(t.grid, before.grid);
    EXPECT_EQ(t.AzimuthUnit, before.AzimuthUnit);
    EXPECT_EQ(t.ElevationUnit, before.ElevationUnit);
    EXPECT_EQ(Globals::WindProfileComment, settings.Comment);
    EXPECT_EQ(Globals::BalloonSiteAltitude, settings.SiteAltitude);
    EXPECT_EQ(Globals::BalloonMaxDiameter, settings.MaxDiameter);
  }
}

// The gas names in any case and with blanks around them are the two gases.
TEST_F(ObservationFile, GasNamesMatchWhateverTheirCase) {
  const std::string good = testfiles::readFile(kFixtures + "SMALL.OBS");
  for (const auto& [written, gas] : {std::pair{"helium", "Helium"}, std::pair{" HELIUM\t", "Helium"},
                                     std::pair{"hydrogen ", "Hydrogen"}, std::pair{"Hydrogen", "Hydrogen"}}) {
    std::string text = good;
    // Puts the spelling in place of the 8 letters of the first "Hydrogen" in the text. Whatever
    // was written, the settings must hold one of the two standard spellings.
    text.replace(text.find("Hydrogen"), 8, written);
    TextReader reader(text, "GAS.OBS");
    EXPECT_EQ(ReadObservationText(reader).settings.GasName, gas) << "'" << written << "'";
  }
}

TEST_F(ObservationFile, ReadsAtMost2000Rows) {
  std::string text = testfiles::readFile(kFixtures + "SMALL.OBS");
  // The added rows all have the same time, and loading accepts them: the order of times is no
  // condition for reading. With the fixture's 3 rows there are 2103, which is 103 too many.
  for (int i = 0; i < 2100; ++i) text += " 1.0 2.0 3.0\r\n";
  const std::string path = (dir / "LONG.OBS").string();
  testfiles::writeFile(path, text);
  tracker.LoadObservations(path);
  EXPECT_EQ(tracker.grid.rowCount(), 2001);
  EXPECT_EQ(tracker.grid.sourceLine(2000), 2013);
  EXPECT_EQ(tracker.Notices,
            std::vector<std::string>{path + ": 103 observation rows were left out from line 2014 on: "
                                            "at most 2000 rows are read"});
}

TEST_F(ObservationFile, WindProfileWrittenFromTheGridByteForByte) {
  // The comment and the top altitude have no cell in the grid, so they are set in Globals before
  // saving.
  Globals::WindProfileComment = "Two points";
  Globals::WindProfile.TopAltitude = 300;
  TrackerGrid& g = tracker.grid;
  // Makes a heading row and rows 1 to 4. Only rows 1 and 4 hold three numbers, and they become the
  // two points of the profile.
  g.setRowCount(5);
  g.setHeaders({"Altitude", "Velocity", "Direction"});
  g.setCell(0, 1, "100.0");
  g.setCell(1, 1, "  3.50");
  g.setCell(2, 1, "270.00");
  // An empty row and a row with a cell that is no number are left out.
  g.setCell(0, 3, "200.0");
  g.setCell(1, 3, "2.0.");
  g.setCell(2, 3, "1");
  g.setCell(0, 4, "300.0");
  g.setCell(1, 4, " -1.25");
  g.setCell(2, 4, "359.50");
  const std::string out = (dir / "OUT.WPR").string();
  tracker.SaveWindprofile(out);
  EXPECT_EQ(testfiles::readFile(out), testfiles::readFile(kFixtures + "SMALL.WPR"));

  BalloonTracker shown;
  shown.LoadWindprofile(out);
  EXPECT_EQ(shown.grid.cell(0, 1), "100.0");
  EXPECT_EQ(shown.grid.cell(1, 2), " -1.25");
  EXPECT_EQ(shown.grid.cell(2, 2), "359.50");
  // The grid shown has 15 rows below the headings although the profile has two points. Saving it
  // again below must leave the empty ones out.
  EXPECT_EQ(shown.grid.rowCount(), 16);
  // This is the index of the last point, counted from 0, not the number of points.
  EXPECT_EQ(Globals::WindProfileLast, 1);
  shown.SaveWindprofile(out);
  EXPECT_EQ(testfiles::readFile(out), testfiles::readFile(kFixtures + "SMALL.WPR"));
}
