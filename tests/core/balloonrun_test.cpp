// The tracker's operations of the headless driver, end to end.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "model/globals.h"
#include "model/windprofile.h"
#include "testfiles.h"

namespace fs = std::filesystem;
using testfiles::readFile;
using testfiles::runDriver;

namespace {

// The driver runs in the test's temporary folder, so the example files are named by their path in
// the source tree while outputs such as OUT.WPR land in dir.
const std::string kWind = std::string(ORVANE_SOURCE_DIR) + "/data/wind/";

// runDriver takes its arguments as one string; the quotes keep a path with spaces together as one
// argument.
std::string quoted(const std::string& s) { return "'" + s + "'"; }

class BalloonRun : public ::testing::Test {
 protected:
  void SetUp() override { dir = testfiles::freshDir(); }
  void TearDown() override { fs::remove_all(dir); }
  fs::path dir;
  std::string out, err;
};

}  // namespace

// The example observations give back the sheared profile they were taken in.
TEST_F(BalloonRun, WindProfileFromTheExampleObservations) {
  ASSERT_EQ(runDriver(dir, "--balloon-wind " + quoted(kWind + "SHEAR.OBS") + " OUT.WPR", out, err), 0) << err;
  EXPECT_EQ(err, "");
  const orvane::WindProfileData got = orvane::ReadWindProfileFile((dir / "OUT.WPR").string());
  EXPECT_EQ(got.comment.substr(0, 15), "Sheared morning");
  ASSERT_EQ(got.points.size(), 20u);
  EXPECT_NEAR(got.topAltitude, got.points.back().Altitude, 0.1);
  // WindAtAltitude takes no profile of its own and reads the shared one, so the reference profile
  // must be loaded before the loop.
  orvane::LoadWindProfile(kWind + "SHEAR.WPR");
  int index = -1;
  double previous = -100;
  for (const TProfilePoint& p : got.points) {
    double speed = 0, direction = 0;
    orvane::WindAtAltitude(index, speed, direction, p.Altitude, previous);
    previous = p.Altitude;
    // The speed may be off by a fifth of the reference value, for example 1 at a speed of 5, while
    // the direction has a fixed limit of 8.
    EXPECT_NEAR(p.Velocity, speed, 0.2 * speed) << p.Altitude;
    EXPECT_NEAR(p.Direction, direction, 8) << p.Altitude;
  }
  const std::string text = readFile(dir / "OUT.WPR");
  EXPECT_EQ(text.substr(text.size() - 2), "\r\n");
}

TEST_F(BalloonRun, SimulatedFlightThroughTheShearedProfile) {
  ASSERT_EQ(runDriver(dir,
                      "--balloon-simulate " + quoted(kWind + "SHEAR.OBS") + " " +
                          quoted(kWind + "SHEAR.WPR") + " OUT.TXT",
                      out, err),
            0)
      << err;
  const std::string text = readFile(dir / "OUT.TXT");
  // The 58 characters are 53 of heading, the line end and the first three blanks of the next row.
  EXPECT_EQ(text.substr(0, 58), " Time         Azimuth      Elevation    Altitude     \r\n   ");
  EXPECT_NE(text.find("\r\n  16.8         9.55        16.83         52.3        \r\n"), std::string::npos)
      << text;
  // The default balloon bursts after 107 marks of 50 m.
  size_t lines = 0;
  // Stepping over the two characters just found keeps a line end from being found again, which
  // would loop forever. The 109 lines are the heading, the 107 marks and one more.
  for (size_t p = 0; (p = text.find("\r\n", p)) != std::string::npos; p += 2) ++lines;
  EXPECT_EQ(lines, 109u);
}

TEST_F(BalloonRun, ErrorsEndWithTheMessageAndExitOne) {
  const std::string obs = readFile(kWind + "SHEAR.OBS");
  testfiles::writeFile(dir / "BADUNIT.OBS", obs.substr(0, obs.find("\r\n0\r\n0\r\n") + 2) + "0\r\n7\r\n");
  testfiles::writeFile(dir / "NOROWS.OBS", obs.substr(0, obs.find("\r\n0\r\n0\r\n") + 2) + "0\r\n0\r\n");
  struct Case {
    std::string args;
    std::string message;
  };
  const Case cases[] = {
      {"--balloon-wind BADUNIT.OBS OUT.WPR", "BADUNIT.OBS, line 13"},
      {"--balloon-wind NOROWS.OBS OUT.WPR", "No observation row gives a wind"},
      {"--balloon-wind MISSING.OBS OUT.WPR", "MISSING.OBS"},
      {"--balloon-simulate BADUNIT.OBS " + quoted(kWind + "SHEAR.WPR") + " OUT.TXT", "BADUNIT.OBS, line 13"},
      {"--balloon-simulate " + quoted(kWind + "SHEAR.OBS") + " MISSING.WPR OUT.TXT", "MISSING.WPR"},
      {"--balloon-wind ONLYONE.OBS", "usage: orvane-run --balloon-wind OBS OUT.WPR"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(runDriver(dir, c.args, out, err), 1) << c.args;
    EXPECT_NE(err.find(c.message), std::string::npos) << c.args << ": " << err;
    // A failed run must leave no output behind. All cases share dir, so a file left by one would
    // fail the later ones too.
    EXPECT_FALSE(fs::exists(dir / "OUT.WPR")) << c.args;
    EXPECT_FALSE(fs::exists(dir / "OUT.TXT")) << c.args;
  }
}
