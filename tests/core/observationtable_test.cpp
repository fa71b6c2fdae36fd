// Hand-made observation files, each run as the tracker's Load Observations,
// Calculate Windprofile and Save Windprofile: through orvane-run, ending with
// its profile (byte for byte, and read back by the wind profile reader) or
// its error (exit 1, the message, nothing written); and in the process, where
// a refused file or calculation changes nothing.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "balloon/core/balloonsettings.h"
#include "balloon/core/balloontracker.h"
#include "balloonfixtures.h"
#include "model/errors.h"
#include "model/globals.h"
#include "model/textformat.h"
#include "model/windprofile.h"
#include "testfiles.h"

namespace fs = std::filesystem;
using namespace orvane;
using testfiles::readFile;
using testfiles::runDriver;

namespace {

const std::string kTable = std::string(ORVANE_FIXTURE_DIR) + "/balloon/table/";

struct Case {
  std::string obs;      // the observation file
  std::string profile;  // the profile it gives; empty: it is refused
  // A refusal: the start of its message after the file's name, or the whole
  // message of a calculation's refusal. A profile: its warning, if any.
  std::string message;
  int line = 0;  // the line a refused file names; 0: the calculation refuses
};

std::string table(const std::string& name) { return kTable + name; }

const std::vector<Case>& cases() {
  static const std::vector<Case> all = {
      // Profiles: the examples as ever, and files the program now reads as meant.
      {std::string(ORVANE_SOURCE_DIR) + "/data/wind/SHEAR.OBS", table("SHEAR.WPR"), ""},
      {std::string(ORVANE_FIXTURE_DIR) + "/balloon/SMALL.OBS", table("SMALL.WPR"), ""},
      {table("BLANKLINES.OBS"), table("BLANKLINES.WPR"), ""},
      {table("EDGES.OBS"), table("EDGES.WPR"), ""},
      {table("HELIUM.OBS"), table("HELIUM.WPR"), ""},
      {table("AFTERBURST.OBS"), table("AFTERBURST.WPR"),
       "3 observation rows were left out from row 24 (" + table("AFTERBURST.OBS") +
           ", line 37) on: the balloon bursts at 1652.2 s, at 5367.3 m, before their times"},
      {table("LATE.OBS"), table("LATE.WPR"),
       "1 observation row was left out, row 4 (" + table("LATE.OBS") +
           ", line 17): the ascent model ends at 10002.7 s, before its time"},
      // Profiles whose altitudes would not rise.
      {table("NORISE.OBS"), "",
       "Rows 2 and 3 (" + table("NORISE.OBS") +
           ", lines 15 and 16): the balloon does not rise: the ascent model puts it at 0.0 m at 60.0 s and "
           "at 0.0 m "
           "at 120.0 s; a wind profile's altitudes must rise"},
      {table("ONESTEP.OBS"), "",
       "Rows 3 and 4 (" + table("ONESTEP.OBS") +
           ", lines 16 and 17): two sightings fall at one altitude: at 60.5 s and 61.0 s, within one step of "
           "the "
           "ascent model, the balloon is at 196.0 m; a wind profile's altitudes must rise"},
      {table("FLOATS.OBS"), "",
       "Rows 13 and 14 (" + table("FLOATS.OBS") +
           ", lines 26 and 27): the balloon does not rise: the ascent model puts it at 13177.1 m at 7200.0 s "
           "and at "
           "13177.0 m at 7800.0 s; a wind profile's altitudes must rise"},
      // A balloon that bursts at release.
      {table("BURST.OBS"), "",
       "The balloon bursts at release: its initial diameter 0.7 m is not below its maximum diameter 0.7 m - "
       "Change "
       "Settings"},
      {table("MMINIT.OBS"), "",
       "The balloon bursts at release: its initial diameter 596.5 m is not below its maximum diameter 0.7 m "
       "- "
       "Change Settings"},
      // The gas.
      {table("NOGAS.OBS"), "", "the gas name is empty, not Hydrogen or Helium", 5},
      {table("ARGON.OBS"), "", "the gas 'Argon' is neither Hydrogen nor Helium", 5},
      // A row is three numbers on one line.
      {table("SHORTROW.OBS"), "",
       "the row holds only 2 numbers: a row is time, azimuth and elevation (or speed)", 17},
      {table("SHORTLAST.OBS"), "",
       "the row holds only 2 numbers: a row is time, azimuth and elevation (or speed)", 34},
      {table("FOURWORDS.OBS"), "", "the row holds 4 words: a row is time, azimuth and elevation (or speed)",
       16},
      // A row's message names its line as well.
      {table("TIMEORDER.OBS"), "",
       "Row 4 (" + table("TIMEORDER.OBS") +
           ", line 17): the time 120.0 s is not after the time 120.0 s of the previous used row"},
      // Each setting within the bounds of the settings dialog.
      {table("NOWEIGHT.OBS"), "", "\"Balloon Empty Weight [kg]\" is 0, outside its bounds 0.001 to 10", 3},
      {table("PAYLOAD.OBS"), "", "\"Balloon Payload Weight [kg]\" is 11, outside its bounds 0 to 10", 4},
      {table("MMBOTH.OBS"), "",
       "\"Balloon Max Diameter [mm]\" is 700000, outside its bounds 10 to 10000 (the file holds metres: 700)",
       6},
      {table("FARAWAY.OBS"), "", "\"Theodolite Distance [m]\" is 600, outside its bounds 0 to 500", 8},
      {table("AZIMUTH.OBS"), "", "\"Initial Azimut Angle [deg]\" is -1, outside its bounds 0 to 360", 9},
      {table("HIGHSITE.OBS"), "",
       "\"Release Altitude above Sea Level [m]\" is 10001, outside its bounds 0 to 10000", 10},
      {table("NEGASCENT.OBS"), "", "\"Ascent Velocity [m/s]\" is -3, outside its bounds 0.01 to 10", 11},
      {table("SLOWASCENT.OBS"), "", "\"Ascent Velocity [m/s]\" is 0.005, outside its bounds 0.01 to 10", 11},
  };
  return all;
}

// The message a case's refusal gives.
std::string refusal(const Case& c) {
  return c.line > 0 ? c.obs + ", line " + std::to_string(c.line) + ": " + c.message : c.message;
}

class ObservationTable : public ::testing::Test {
 protected:
  void SetUp() override {
    dir = testfiles::freshDir();
    balloonfixtures::configure({});
    CommitWindProfile({"before", 77, {{0, 1, 2}, {10, 3, 4}}});
  }
  void TearDown() override { fs::remove_all(dir); }
  fs::path dir;
};

}  // namespace

TEST_F(ObservationTable, ThroughTheDriver) {
  for (const Case& c : cases()) {
    SCOPED_TRACE(c.obs);
    std::string out, err;
    const int status = runDriver(dir, "--balloon-wind " + testfiles::quoted(c.obs) + " OUT.WPR", out, err);
    const fs::path written = dir / "OUT.WPR";
    if (c.profile.empty()) {
      EXPECT_EQ(status, 1);
      EXPECT_EQ(err, refusal(c) + "\n");
      EXPECT_FALSE(fs::exists(written));
      continue;
    }
    ASSERT_EQ(status, 0) << err;
    EXPECT_EQ(err, c.message.empty() ? "" : "warning: " + c.message + "\n");
    EXPECT_EQ(readFile(written), readFile(c.profile));
    // The program takes back every profile it writes.
    EXPECT_NO_THROW(ReadWindProfileFile(written.string()));
    fs::remove(written);
  }
}

TEST_F(ObservationTable, InTheTracker) {
  for (const Case& c : cases()) {
    SCOPED_TRACE(c.obs);
    BalloonTracker t;
    t.grid.setCell(0, 3, "keep");
    const BalloonSettings settings = CurrentBalloonSettings();
    const Tprofile profile = Globals::WindProfile;
    bool loaded = false;
    try {
      t.LoadObservations(c.obs);
      loaded = true;
      const BalloonTracker before = t;
      try {
        t.CalculateWindprofile();
      } catch (const OrvaneError&) {
        EXPECT_EQ(t.grid, before.grid);
        throw;
      }
      ASSERT_FALSE(c.profile.empty()) << "accepted";
      EXPECT_EQ(t.Notices,
                c.message.empty() ? std::vector<std::string>{} : std::vector<std::string>{c.message});
      const std::string out = (dir / "OUT.WPR").string();
      t.SaveWindprofile(out);
      EXPECT_EQ(readFile(out), readFile(c.profile));
      // The shared profile is the one saved, as the reader takes it back.
      const WindProfileData back = ReadWindProfileFile(out);
      ASSERT_EQ(back.points.size(), static_cast<size_t>(Globals::WindProfileLast + 1));
      for (size_t k = 0; k < back.points.size(); ++k)
        EXPECT_EQ(formatFixed(back.points[k].Altitude, 0, 1),
                  formatFixed(Globals::WindProfile.Points[k].Altitude, 0, 1));
      balloonfixtures::configure({});
      CommitWindProfile({"before", 77, {{0, 1, 2}, {10, 3, 4}}});
    } catch (const FormatError& e) {
      EXPECT_TRUE(c.profile.empty()) << e.what();
      EXPECT_FALSE(loaded) << e.what();
      EXPECT_EQ(e.what(), refusal(c));
      EXPECT_EQ(e.fileName(), c.obs);
      EXPECT_EQ(e.lineNo(), c.line);
      // Nothing in memory changed.
      EXPECT_EQ(t.grid.cell(0, 3), "keep");
      EXPECT_EQ(CurrentBalloonSettings().MaxDiameter, settings.MaxDiameter);
      EXPECT_EQ(CurrentBalloonSettings().GasName, settings.GasName);
      EXPECT_EQ(CurrentBalloonSettings().Comment, settings.Comment);
      EXPECT_EQ(Globals::WindProfile, profile);
    } catch (const OrvaneError& e) {
      EXPECT_TRUE(c.profile.empty()) << e.what();
      EXPECT_TRUE(loaded) << e.what();
      EXPECT_EQ(c.line, 0);
      EXPECT_EQ(e.what(), refusal(c));
      EXPECT_EQ(Globals::WindProfile, profile);
      balloonfixtures::configure({});
    }
  }
}

// A balloon that bursts at release flies no simulation either: nothing is written.
TEST_F(ObservationTable, ABalloonThatBurstsAtReleaseIsNotSimulated) {
  for (const char* name : {"BURST.OBS", "MMINIT.OBS"}) {
    std::string out, err;
    EXPECT_EQ(
        runDriver(dir,
                  "--balloon-simulate " + testfiles::quoted(table(name)) + " " +
                      testfiles::quoted(std::string(ORVANE_SOURCE_DIR) + "/data/wind/SHEAR.WPR") + " OUT.TXT",
                  out, err),
        1)
        << name;
    EXPECT_NE(err.find("The balloon bursts at release: its initial diameter "), std::string::npos) << err;
    EXPECT_FALSE(fs::exists(dir / "OUT.TXT")) << name;
  }
}

// Rows past the 2000 that are read: the profile of the first 2000, and a
// warning that says how many were left out from which line.
TEST_F(ObservationTable, RowsBeyondTheTwoThousandReadAreNamed) {
  std::string head = readFile(std::string(ORVANE_FIXTURE_DIR) + "/balloon/SMALL.OBS");
  head = head.substr(0, head.find(" 0.00000000000000E+0000  4.5"));
  std::string first2000 = head, all;
  for (int i = 0; i < 2100; ++i) {
    const std::string row = formatReal(10.0 * i) + " " + formatReal(1600) + " " + formatReal(5) + "\r\n";
    if (i < 2000) first2000 += row;
    all += row;
  }
  testfiles::writeFile(dir / "LONG.OBS", head + all);
  testfiles::writeFile(dir / "FIRST.OBS", first2000);
  std::string out, err;
  ASSERT_EQ(runDriver(dir, "--balloon-wind FIRST.OBS FIRST.WPR", out, err), 0) << err;
  EXPECT_EQ(err, "");
  ASSERT_EQ(runDriver(dir, "--balloon-wind LONG.OBS LONG.WPR", out, err), 0) << err;
  EXPECT_EQ(err,
            "warning: LONG.OBS: 100 observation rows were left out from line 2014 on: at most 2000 rows are "
            "read\n");
  EXPECT_EQ(readFile(dir / "LONG.WPR"), readFile(dir / "FIRST.WPR"));
  EXPECT_EQ(ReadWindProfileFile((dir / "LONG.WPR").string()).points.size(), 1999u);
}
