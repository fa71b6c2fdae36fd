// An opened project keeps to the bounds of the dialogs: a number no dialog
// accepts is refused naming the file, the line, the field and its bounds, and
// the configuration in memory stays; every example and fixture project opens
// as it did.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "calc/calcengine.h"
#include "model/errors.h"
#include "model/globals.h"
#include "model/projectfile.h"
#include "model/tablerebuild.h"
#include "testfiles.h"

namespace fs = std::filesystem;
using testfiles::freshDir;
using testfiles::readFile;
using testfiles::runDriver;
using testfiles::writeFile;

namespace {

const fs::path kSource = ORVANE_SOURCE_DIR;
const fs::path kFixtures = ORVANE_FIXTURE_DIR;

std::vector<std::string> crlfLines(const std::string& text) { return testfiles::splitLines(text, "\r\n"); }

std::string crlfText(const std::vector<std::string>& lines) {
  std::string text;
  for (const std::string& l : lines) text += l + "\r\n";
  return text;
}

// The project's text with word `word` (0-based) of line `line` (1-based)
// replaced.
std::string withWord(const std::string& text, int line, int word, const std::string& value) {
  std::vector<std::string> lines = crlfLines(text);
  std::string& l = lines.at(static_cast<size_t>(line - 1));
  std::vector<std::string> words = testfiles::splitLines(l, " ");
  int seen = -1;
  for (std::string& w : words)
    if (!w.empty() && ++seen == word) w = value;
  EXPECT_EQ(seen >= word, true) << "line " << line << " has no word " << word;
  l.clear();
  for (const std::string& w : words) l += (l.empty() ? "" : " ") + w;
  return crlfText(lines);
}

class ProjectBounds : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = freshDir();
    Globals::SetProgramDirectory(dir_.string());
    Globals::ClearProject();
  }
  void TearDown() override {
    Globals::ClearProject();
    fs::remove_all(dir_);
  }
  // Opens text as File > Open does; "" when it opened, else the message.
  std::string open(const std::string& text) {
    const fs::path p = dir_ / "project.OVD";
    writeFile(p, text);
    Globals::ProjectFileName = p.string();
    try {
      EXPECT_EQ(OpenProject(), 0);
    } catch (const orvane::FormatError& e) {
      return e.what();
    }
    return "";
  }
  fs::path dir_;
};

const std::string kTwoStage = readFile(kSource / "data/projects/TwoStage.OVD");

TEST_F(ProjectBounds, EachFieldOutsideItsDialogsBoundsIsRefusedNamingItsLineCaptionAndBounds) {
  struct Case {
    int line, word;
    const char* value;
    const char* says;  // after "project.OVD, line N: "
  };
  const Case cases[] = {
      {3, 0, "0", "initial settings: \"Tower Length [m]\" 0 is not within 0.01 to 100"},
      {3, 1, "90.5", "initial settings: \"Tower Elevation [Deg]\" 90.5 is not within 0.01 to 90"},
      {3, 2, "12001",
       "initial settings: \"Tower Position above Sea Level [m]\" 12001 is not within 0 to 12000"},
      {3, 3, "-91",
       "initial settings: \"Geographical Latitude of Tower Position [Deg]\" -91 is not within -90 to 360"},
      {3, 4, "1e9", "initial settings: \"Flight Heading [Deg]\" 1000000000 is not within 0 to 360"},
      {3, 5, "0.11", "initial settings: \"Time Step [s]\" 0.11 is not within 0.001 to 0.1"},
      {4, 0, "31", "initial settings: \"Wind Speed (m/s)\" 31 is not within 0 to 30"},
      {4, 1, "-20", "initial settings: \"Wind Direction (Deg)\" -20 is not within 0 to 360"},
      {5, 0, "449.99",
       "advanced initial settings: \"Initial Altitude above Sea Level [m]\" 449.99 is not within 450 to "
       "100000"},
      {5, 1, "2000.5",
       "advanced initial settings: \"Initial Velocity [m/s]\" 2000.5 is not within 0 to 2000"},
      {5, 2, "-1", "advanced initial settings: \"Initial Elevation [Deg]\" -1 is not within 0 to 90"},
      {12, 3, "10001",
       "flight event 3 (Stage Separation): \"Separation Time [s]\" 10001 is not within 0 to 10000"},
      {14, 3, "-1", "flight event 5 (Parachute): \"Parachute Release Time [s]\" -1 is not within 0 to 10000"},
      {15, 0, "-40", "stage 1: \"Rocket Diameter  [mm]\" -40 is not within 0.01 to 1000"},
      {15, 1, "1000.1", "stage 1: \"Stage Weight Ex. Propellants [kg]\" 1000.1 is not within 0 to 1000"},
      {15, 2, "-0.5", "stage 1: \"Low Speed Drag Coefficient [ ]\" -0.5 is not within 0 to 10"},
      {17, 3, "1e5", "stage 2: \"Separation Time [s]\" 100000 is not within 0 to 10000"},
      {19, 1, "80.01", "motor 1: \"Burning Time [s]\" 80.01 is not within 0.01 to 80"},
      {19, 1, "0.005", "motor 1: \"Burning Time [s]\" 0.005 is not within 0.01 to 80"},
      {19, 2, "-1", "motor 1: \"Propellant Weight [kg]\" -1 is not within 0.01 to 1000"},
      {19, 3, "-37", "motor 1: \"Sea Level Specific Impulse [s]\" -37 is not within 0.01 to 100000"},
      {19, 4, "1e9", "motor 1: \"Nozzle Exit Area [mm2]\" 1000000000 is not within 0 to 200000"},
      {19, 5, "100.5", "motor 1: \"Remanence [%]\" 100.5 is not within 0 to 100"},
      {19, 7, "1e6", "motor 1: \"Ignition Time [s]\" 1000000 is not within 0 to 10000"},
      {23, 0, "-0.5", "parachute 1: \"Parachute Area [m2]\" -0.5 is not within 0.01 to 100"},
      {23, 1, "10.5", "parachute 1: \"Parachute Drag Coefficient [ ]\" 10.5 is not within 0.01 to 10"},
      {23, 2, "1e4", ""},  // at the bound
      {23, 2, "10000.5", "parachute 1: \"Parachute Release Time [s]\" 10000.5 is not within 0 to 10000"},
  };
  ASSERT_EQ(open(kTwoStage), "");
  const ProjectConfig before = CaptureProject();
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.line) + "/" + std::to_string(c.word) + " " + c.value);
    const std::string says = open(withWord(kTwoStage, c.line, c.word, c.value));
    if (*c.says) {
      EXPECT_EQ(says, (dir_ / "project.OVD").string() + ", line " + std::to_string(c.line) + ": " + c.says);
      EXPECT_EQ(CaptureProject(), before);  // the project in memory stays
    } else {
      EXPECT_EQ(says, "");
      ASSERT_EQ(open(kTwoStage), "");
    }
  }
}

// What a dialog does not check is not checked either, and a bound itself passes.
TEST_F(ProjectBounds, BoundsThemselvesAndFieldsNoDialogChecksAreAccepted) {
  struct Case {
    const char* what;
    std::string text;
  } cases[] = {
      {"tower length 100, elevation 90", withWord(withWord(kTwoStage, 3, 0, "100"), 3, 1, "90")},
      {"latitude -90, heading 360, step 0.001 with 2.4 s burning",
       withWord(withWord(withWord(kTwoStage, 3, 3, "-90"), 3, 4, "360"), 3, 5, "0.001")},
      {"burning 80 s at 0.01 s", withWord(kTwoStage, 19, 1, "80")},
      {"a stop at apogee keeps any stop time", withWord(withWord(kTwoStage, 7, 0, "1"), 7, 1, "7200")},
      {"no stop event keeps any stop time", withWord(kTwoStage, 7, 1, "-5")},
      {"the wind reserve has no field", withWord(kTwoStage, 4, 2, "-1e9")},
      {"the total impulse has no field", withWord(kTwoStage, 19, 6, "-5")},
  };
  for (const auto& c : cases) EXPECT_EQ(open(c.text), "") << c.what;

  // A wind from a file leaves the constant wind unchecked: Wind.OVD with a
  // wind line no dialog would give.
  EXPECT_EQ(open(withWord(readFile(kSource / "data/projects/Wind.OVD"), 4, 0, "99")), "");
  // A File motor's burning time, propellant and impulse come from its curve,
  // a File stage's coefficient from its drag file.
  const std::string highPower = readFile(kSource / "data/projects/HighPower.OVD");
  EXPECT_EQ(open(highPower), "");
  EXPECT_EQ(Globals::Motors[1]->MotorType, 2);
  EXPECT_EQ(Globals::Stages[1]->DragType, 2);
}

// The fixtures of the faults, as the headless driver opens them: each names
// its file, line, field and bounds on standard error, and nothing is flown.
TEST(ProjectBoundsDriver, HandEditedProjectsAreRefusedBeforeTheyFly) {
  const std::map<std::string, std::string> says = {
      {"HEADING.OVD", "line 3: initial settings: \"Flight Heading [Deg]\" 1000000000 is not within 0 to 360"},
      {"INITIAL.OVD",
       "line 5: advanced initial settings: \"Initial Velocity [m/s]\" 5000 is not within 0 to 2000"},
      {"STOPTIME.OVD", "line 7: stop condition: \"Stop at Time [s]\" 7200 is not within 0.01 to 3600"},
      {"IGNITION.OVD",
       "line 13: flight event 4 (Motor): \"Ignition Time [s]\" 1000000 is not within 0 to 10000"},
      {"DIAMETER.OVD", "line 15: stage 1: \"Rocket Diameter  [mm]\" -40 is not within 0.01 to 1000"},
      {"DRAGCD.OVD", "line 15: stage 1: \"Low Speed Drag Coefficient [ ]\" -0.5 is not within 0 to 10"},
      {"ISP.OVD", "line 19: motor 1: \"Sea Level Specific Impulse [s]\" -37 is not within 0.01 to 100000"},
      {"NOZZLE.OVD", "line 19: motor 1: \"Nozzle Exit Area [mm2]\" 1000000000 is not within 0 to 200000"},
      {"CHUTEAREA.OVD", "line 23: parachute 1: \"Parachute Area [m2]\" -0.5 is not within 0.01 to 100"},
  };
  size_t fixtures = 0;
  for (const auto& e : fs::directory_iterator(kFixtures / "bounds")) {
    const std::string name = e.path().filename().string();
    SCOPED_TRACE(name);
    ASSERT_TRUE(says.count(name));
    ++fixtures;
    const fs::path dir = freshDir();
    fs::copy_file(e.path(), dir / name);
    std::string out, err;
    EXPECT_EQ(runDriver(dir, name, out, err), 1);
    EXPECT_EQ(err, name + ", " + says.at(name) + "\n");
    EXPECT_EQ(out, "");
    EXPECT_FALSE(fs::exists(dir / "TRAJ.OUT"));
    fs::remove_all(dir);
  }
  EXPECT_EQ(fixtures, says.size());
}

// Every example and fixture project opens as it did before the bounds, but
// the ones that hold what no dialog accepts.
TEST_F(ProjectBounds, EveryExampleAndFixtureProjectOpensAsBefore) {
  const std::map<std::string, std::string> refused = {
      // Their faults are found on reading, as before.
      {"DRAGTYPE.OVD", "line 12: The drag type 7"},
      {"MOTORTYPE.OVD", "line 14: The motor type 3"},
      {"STOPMODE.OVD", "line 7: The stop mode 2"},
      // The engine's guards for these stay tested from memory (below).
      {"HEAVY.OVD", "line 14: motor 1: \"Ignition Time [s]\" 1000000 is not within 0 to 10000"},
      {"HIGHTOWER.OVD", "line 3: initial settings: \"Tower Position above Sea Level [m]\" 4000000"},
      // A drogue without area and a main chute that pulls: flown from memory
      // by the golden test.
      {"DRAGLESSCHUTES.OVD", "line 18: parachute 1: \"Parachute Area [m2]\" 0 is not within 0.01 to 100"},
  };
  // These name data files beside them, which the test does not copy.
  const std::map<std::string, std::string> missingFiles = {{"THRDRAG.OVD", "C6.DRG"},
                                                           {"project_01A.OVD", "calm.WPR"}};
  size_t opened = 0;
  for (const fs::path& folder :
       {kSource / "data/projects", kFixtures, kFixtures / "calisto", kFixtures / "hardening"})
    for (const auto& e : fs::directory_iterator(folder)) {
      if (e.path().extension() != ".OVD") continue;
      const std::string name = e.path().filename().string();
      SCOPED_TRACE(name);
      Globals::ProjectFileName = e.path().string();
      std::string says;
      try {
        EXPECT_EQ(OpenProject(), 0);
      } catch (const std::exception& x) {
        says = x.what();
      }
      if (refused.count(name)) {
        EXPECT_EQ(says.find(e.path().string() + ", " + refused.at(name)), 0u) << says;
      } else if (missingFiles.count(name)) {
        EXPECT_NE(says.find(missingFiles.at(name) + ": cannot open the file"), std::string::npos) << says;
      } else {
        EXPECT_EQ(says, "");
        ++opened;
      }
    }
  EXPECT_GE(opened, 10u);
}

// The engine still ends the flights that only memory can hold now with their
// cause: a tower 4000 km up, and a first motor that ignites after 1e6 s.
TEST_F(ProjectBounds, TheEnginesGuardsHoldForValuesNoProjectCanHold) {
  struct Case {
    const char* fixture;
    void (*edit)();
    std::vector<std::string> says;
  } cases[] = {
      {"HIGHTOWER.OVD",
       [] { Globals::TowerAltitude = Globals::InitialAltitude = 4000000; },
       {"At 0.000 s the rocket is 4000000 m above sea level"}},
      {"HEAVY.OVD",
       [] { Globals::Motors[1]->IgnitionTime = 1000000; },
       {"At 1.010 s", "burnt out with the rocket still resting at the foot of the rail", "1000001.000 s"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.fixture);
    std::string text = readFile(kFixtures / "hardening" / c.fixture);
    // As it stood, but for the values the edit puts back in memory.
    text = c.fixture == std::string("HEAVY.OVD") ? withWord(text, 14, 7, "0")
                                                 : withWord(withWord(text, 3, 2, "0"), 5, 0, "0");
    ASSERT_EQ(open(text), "");
    c.edit();
    NullFlightView view;
    TCalcEngine engine(&view);
    try {
      engine.Run_Calculation();
      ADD_FAILURE() << "the flight ended without an error";
    } catch (const orvane::CalcError& e) {
      for (const std::string& s : c.says)
        EXPECT_NE(std::string(e.what()).find(s), std::string::npos) << e.what();
    }
  }
}

}  // namespace
