/*
 * Saves, loads and opens projects through the configuration held in the globals and compares the
 * result with expected lines, records and error messages. Most tests fill the globals with a
 * sample rocket, save it, empty the globals and load the file back, so a value left over in memory
 * cannot pass for one that was read. The fixture class empties the globals around each test and
 * points ProjectFileName, which the save and load calls work on, into a fresh folder. Tests of
 * refused input take a text of the whole state before the call and expect the same text after it.
 */
#include "model/projectfile.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "model/errors.h"
#include "model/globals.h"
#include "model/tablerebuild.h"
#include "model/textformat.h"
#include "model/thrusttable.h"
#include "model/windprofile.h"
#include "testfiles.h"

namespace fs = std::filesystem;
using namespace Globals;

namespace {

using testfiles::readFile;
using testfiles::writeFile;

// Splits at CRLF, and a closing CRLF adds no empty last element: "a\r\nb\r\n" gives two lines, as
// does "a\r\nb". Empty lines in between are kept, so element i is line i + 1 of the file.
std::vector<std::string> lines(const std::string& text) {
  std::vector<std::string> out;
  size_t pos = 0;
  while (pos < text.size()) {
    const size_t e = text.find("\r\n", pos);
    if (e == std::string::npos) {
      out.push_back(text.substr(pos));
      break;
    }
    out.push_back(text.substr(pos, e - pos));
    pos = e + 2;
  }
  return out;
}

// Expected numbers go through formatReal, so the comparisons below fix which values stand on a
// line and how they are parted, not the digits of a single number.
std::string R(double x) { return orvane::formatReal(x); }

// Sets the plain globals one by one after ClearProject, so that no value from buildSampleProject
// can outlive it and make a later load look complete. EventCount must return to 0 because addEvent
// counts on from it.
void resetConfiguration() {
  ClearProject();
  ProjectName.clear();
  TowerLength = TowerElevation = FlightHeading = TowerAltitude = Latitude = TimeStep = 0;
  WindFromFile = false;
  WindSpeed = WindDirection = WindReserve = 0;
  WindProfileFileName.clear();
  WindProfileComment.clear();
  InitialAltitude = InitialVelocity = InitialElevation = 0;
  StopMode = -1;
  StopTime = 60;
  FlightEvents = {};
  EventCount = 0;
  WindProfile = Tprofile{};
  WindProfileLast = 0;
}

// Events fill the list from slot 1. Slot 0 is rewritten on each call and carries the number of the
// last event: after the seven calls of buildSampleProject it reads 7, kEventInitial, 1, 0.
void addEvent(int kind, int index, double time) {
  ++EventCount;
  FlightEvents[static_cast<size_t>(EventCount)] = {EventCount, kind, index, time};
  FlightEvents[0] = {EventCount, kEventInitial, 1, 0};
}

// A two-stage rocket: a Standard first stage and a File second stage, a
// Rectangular first motor and a File second motor, three parachutes.
void buildSampleProject() {
  // Expects an emptied configuration. The records are written to fixed slots and the events are
  // appended, so a second call without resetConfiguration would go on numbering events at 8.
  ProjectName = "Sample rocket";
  TowerLength = 2;
  TowerElevation = 85;
  TowerAltitude = 300;
  Latitude = 47.5;
  FlightHeading = 90;
  TimeStep = 0.01;
  WindSpeed = 4;
  WindDirection = 250;
  InitialAltitude = 300;
  InitialElevation = 85;
  StopMode = -1;
  StopTime = 60;
  // The event times repeat the times set in the records below: 2.01 is the separation of stage 2,
  // 2.5 the ignition of motor 2, and 10, 20 and 30 the parachute releases. Change both places
  // together.
  addEvent(kEventStage, 1, 0);
  addEvent(kEventMotor, 1, 0);
  addEvent(kEventStage, 2, 2.01);
  addEvent(kEventMotor, 2, 2.5);
  addEvent(kEventParachute, 1, 10);
  addEvent(kEventParachute, 2, 20);
  addEvent(kEventParachute, 3, 30);
  NewStage();
  *Stages[1] = TStageRec{};
  Stages[1]->RocketDiameter = 60;
  Stages[1]->StageWeight = 1.2;
  Stages[1]->LowSpeedCd = 0.5;
  Stages[1]->DragFileName = "*";
  NewStage();
  Stages[2]->RocketDiameter = 40;
  Stages[2]->StageWeight = 0.6;
  Stages[2]->LowSpeedCd = 0.45;
  Stages[2]->SeparationTime = 2.01;
  Stages[2]->DragType = 2;
  Stages[2]->DragFileName = "**";
  // Both tables change with each sample, so a table read back one place off does not compare
  // equal. Sample 100 of the base table is 0.1 - 0.05, which the round trip checks by value.
  for (size_t i = 0; i < kCdSamples; ++i) {
    Stages[2]->CdTable[i] = 0.4 + 0.001 * static_cast<double>(i);
    Stages[2]->BaseCdTable[i] = 0.1 - 0.0005 * static_cast<double>(i);
  }
  NewMotor();
  Motors[1]->MotorType = 0;
  Motors[1]->BurnTime = 1.2;
  Motors[1]->PropellantWeight = 0.3;
  Motors[1]->SpecificImpulse = 180;
  Motors[1]->NozzleExitArea = 80;
  Motors[1]->Remanence = 2;
  Motors[1]->TotalImpulse = 529.6;
  Motors[1]->ThrustFileName = "*";
  NewMotor();
  Motors[2]->MotorType = 2;
  Motors[2]->BurnTime = 1.5;
  Motors[2]->PropellantWeight = 0.1;
  Motors[2]->SpecificImpulse = 150;
  Motors[2]->TotalImpulse = 140;
  Motors[2]->IgnitionTime = 2.5;
  Motors[2]->ThrustFileName = "**";
  // 1.5 s at 0.01 s gives samples 0 to 150. The last is 100 - 75 = 25 and not zero, so losing it
  // on the way through the file would be noticed.
  for (size_t j = 0; j <= 150; ++j) Motors[2]->Thrust[j] = 100 - 0.5 * static_cast<double>(j);
  const double chutes[3][3] = {{0.1, 0.8, 10}, {0.5, 1.2, 20}, {2.0, 1.5, 30}};
  for (int k = 0; k < 3; ++k) {
    NewParachute();
    TParaRec& p = *Parachutes[static_cast<size_t>(k + 1)];
    p.ParachuteArea = chutes[k][0];
    p.ParachuteCd = chutes[k][1];
    p.ReleaseTime = chutes[k][2];
    // True for the third parachute alone, so that both values of the flag pass through the file.
    p.DiscardPrevious = k == 2;
  }
}

// Everything a reader can change, as one comparable text.
std::string stateText() {
  // The project text does not show the names of data files, since an embedded table is written
  // under "**" whatever file it came from. The names, the wind points and the events are therefore
  // added here, as a load that failed halfway could have changed them unseen.
  std::string s = ProjectText(CaptureProject());
  s += "|" + WindProfileFileName + "|" + WindProfileComment + "|" + std::to_string(WindProfileLast) + "|";
  s += std::to_string(WindFromFile) + "|" + R(WindSpeed) + R(WindDirection);
  for (int i = 1; i <= StageCount; ++i) s += "|" + Stages[static_cast<size_t>(i)]->DragFileName;
  for (int i = 1; i <= MotorCount; ++i) s += "|" + Motors[static_cast<size_t>(i)]->ThrustFileName;
  for (const TProfilePoint& p : WindProfile.Points) s += R(p.Altitude) + R(p.Velocity) + R(p.Direction);
  for (const TFlightEvent& e : FlightEvents)
    s += std::to_string(e.EventNumber) + "," + std::to_string(e.EventKind);
  return s;
}

// The configuration is global and outlives a test, so it is emptied before and after each one. A
// test may point ProjectFileName at a fixture or a missing file, as SetUp sets it again for the
// next.
class ProjectFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    resetConfiguration();
    dir_ = testfiles::freshDir();
    ProjectFileName = (dir_ / "Project.OVD").string();
  }
  void TearDown() override {
    resetConfiguration();
    fs::remove_all(dir_);
  }
  fs::path dir_;
};

// The indexes count from 0 and follow the sample rocket: seven header lines, the record counts in
// l[7], and eight event lines in l[8] to l[15], slot 0 first. Another event or stage in
// buildSampleProject moves all that follows.
TEST_F(ProjectFileTest, WritesVersion03ALineByLine) {
  buildSampleProject();
  SaveProject();
  const std::vector<std::string> l = lines(readFile(ProjectFileName));
  const std::string s = "  ";
  ASSERT_GE(l.size(), 10u);
  EXPECT_EQ(l[0], "03A");
  EXPECT_EQ(l[1], "Sample rocket");
  EXPECT_EQ(l[2], R(2) + s + R(85) + s + R(300) + s + R(47.5) + s + R(90) + s + R(0.01));
  // The three wind values stand with nothing added between them, unlike the two blanks on the
  // other lines. NegativeWindValuesStaySeparated holds the case where a blank must go in.
  EXPECT_EQ(l[3], R(4) + R(250) + R(0));
  EXPECT_EQ(l[4], R(300) + s + R(0) + s + R(85));
  EXPECT_EQ(l[5], "1  *");
  EXPECT_EQ(l[6], "-1" + s + R(60));
  EXPECT_EQ(l[7], "7  2  2  3");
  // The line of slot 0 comes first and begins with the number of the last event, 7. Event n
  // therefore stands in l[8 + n], and event 3 in l[11].
  EXPECT_EQ(l[8], "7  -1  1" + s + R(0));
  EXPECT_EQ(l[11], "3  3  2" + s + R(2.01));
  size_t i = 16;
  EXPECT_EQ(l[i], R(60) + s + R(1.2) + s + R(0.5) + s + R(0) + s + "0");
  EXPECT_EQ(l[i + 1], "*");
  EXPECT_EQ(l[i + 2], R(40) + s + R(0.6) + s + R(0.45) + s + R(2.01) + s + "2");
  EXPECT_EQ(l[i + 3], "**");
  EXPECT_EQ(l[i + 4], R(0.4) + " " + R(0.1));
  // Two lines for each of the two stages, then the 101 samples of stage 2, bring i from 16 to 121,
  // the first motor line.
  i += 4 + 101;
  EXPECT_EQ(l[i],
            "0" + s + R(1.2) + s + R(0.3) + s + R(180) + s + R(80) + s + R(2) + s + R(529.6) + s + R(0));
  EXPECT_EQ(l[i + 1], "*");
  EXPECT_EQ(l[i + 3], "**");
  // BurnTime 1.5 at TimeStep 0.01: N = 150 and 151 samples.
  EXPECT_EQ(l[i + 4], "150");
  EXPECT_EQ(l[i + 5], R(100));
  // Steps over two lines for each motor, the sample count and samples 0 to 150, from 121 to 277,
  // the first parachute line.
  i += 5 + 151;
  // The last word is the reverse of DiscardPrevious: 1 for the first parachute, which does not
  // discard, and 0 for the third, which does.
  EXPECT_EQ(l[i], R(0.1) + s + R(0.8) + s + R(10) + s + "1");
  EXPECT_EQ(l[i + 2], R(2) + s + R(1.5) + s + R(30) + s + "0");
  // The three parachute lines end the file, 280 lines in all; anything written after them fails
  // here.
  EXPECT_EQ(l.size(), i + 3);
  // Saving designates the last record of each list.
  EXPECT_EQ(CurrentStage, Stages[2].get());
  EXPECT_EQ(CurrentMotor, Motors[2].get());
  EXPECT_EQ(CurrentParachute, Parachutes[3].get());
}

TEST_F(ProjectFileTest, RoundTripGivesBackEveryRecord) {
  buildSampleProject();
  SaveProject();
  const std::string saved = readFile(ProjectFileName);
  const std::string before = ProjectText(CaptureProject());
  resetConfiguration();
  ASSERT_EQ(LoadProject(), 0);
  EXPECT_EQ(ProjectText(CaptureProject()), before);
  ASSERT_EQ(ParachuteCount, 3);
  EXPECT_EQ(Parachutes[2]->ParachuteArea, 0.5);
  EXPECT_FALSE(Parachutes[2]->DiscardPrevious);
  EXPECT_TRUE(Parachutes[3]->DiscardPrevious);
  EXPECT_EQ(Stages[2]->DragFileName, "**");
  EXPECT_EQ(Stages[1]->DragFileName, "*");
  EXPECT_EQ(Stages[2]->BaseCdTable[100], 0.1 - 0.05);
  EXPECT_EQ(Motors[2]->Thrust[150], 25);
  EXPECT_EQ(Motors[2]->Thrust[151], 0);
  EXPECT_FALSE(WindFromFile);
  // With a constant wind the name comes back with the two blanks that part it from the 1 in "1
  // *". An embedded wind reads back as a bare "**".
  EXPECT_EQ(WindProfileFileName, "  *");
  // The reader designates the records whose tables it read.
  EXPECT_EQ(CurrentStage, Stages[2].get());
  EXPECT_EQ(CurrentMotor, Motors[2].get());
  SaveProject();
  // A second save must give the same bytes, so the blanks read into the wind name may not pile up
  // in the file.
  EXPECT_EQ(readFile(ProjectFileName), saved);
}

TEST_F(ProjectFileTest, FileMotorKeepsItsLastNonzeroSample) {
  buildSampleProject();
  // The thrust file reader extrapolates one sample past the burning time.
  Motors[2]->Thrust[151] = 12.5;
  SaveProject();
  const std::vector<std::string> l = lines(readFile(ProjectFileName));
  // The count written follows the last sample that is not zero, here 151, and not BurnTime /
  // TimeStep, which gives 150. Otherwise the extra sample would be lost on saving.
  EXPECT_NE(std::find(l.begin(), l.end(), "151"), l.end());
  resetConfiguration();
  ASSERT_EQ(LoadProject(), 0);
  EXPECT_EQ(Motors[2]->Thrust[151], 12.5);
  EXPECT_EQ(Motors[2]->Thrust[152], 0);
}

TEST_F(ProjectFileTest, FileMotorEndingOnASampleTimeRoundTrips) {
  buildSampleProject();
  // 10 N for 2 s read at 0.01 s: samples 0 to 200, the last one on the end.
  writeFile(dir_ / "rect.THR", "rect\r\n0.01\r\n0\r\n0\r\n0 10\r\n2 10\r\n");
  // The name has to be a real path while the thrust file is read. It is then set to "**" so that
  // the save embeds the samples.
  Motors[2]->ThrustFileName = (dir_ / "rect.THR").string();
  orvane::ReadThrustFile(*Motors[2], TimeStep, Latitude);
  Motors[2]->ThrustFileName = "**";
  SaveProject();
  const std::string saved = readFile(ProjectFileName);
  const std::vector<std::string> l = lines(saved);
  const auto n = std::find(l.begin(), l.end(), "200");
  ASSERT_NE(n, l.end());
  // n points at the count line, so sample k is n[1 + k] and the line after sample 200 is n[202].
  // The check keeps that index inside the file.
  ASSERT_GT(l.end() - n, 202);
  EXPECT_EQ(n[201], R(10));                                          // sample 200
  EXPECT_EQ(n[202], R(0.1) + "  " + R(0.8) + "  " + R(10) + "  1");  // the first parachute follows
  resetConfiguration();
  ASSERT_EQ(LoadProject(), 0);
  EXPECT_EQ(Motors[2]->Thrust[200], 10);
  EXPECT_EQ(Motors[2]->Thrust[201], 0);
  // 10 N held for 2 s is 20 Ns.
  EXPECT_NEAR(Motors[2]->TotalImpulse, 20, 1e-9);
  SaveProject();
  EXPECT_EQ(readFile(ProjectFileName), saved);
}

TEST_F(ProjectFileTest, NegativeWindValuesStaySeparated) {
  buildSampleProject();
  WindSpeed = 3;
  WindDirection = -20;
  WindReserve = -1;
  SaveProject();
  // With negative values a single blank goes between the numbers. Without it the minus sign alone
  // would part them.
  EXPECT_EQ(lines(readFile(ProjectFileName))[3], R(3) + " " + R(-20) + " " + R(-1));
  resetConfiguration();
  // Read back apart, the direction is -20, which no dialog accepts.
  try {
    LoadProject();
    ADD_FAILURE() << "a wind direction of -20 was accepted";
  } catch (const orvane::FormatError& e) {
    EXPECT_EQ(e.lineNo(), 4);
    EXPECT_NE(std::string(e.what()).find("\"Wind Direction (Deg)\" -20 is not within 0 to 360"),
              std::string::npos);
  }
  buildSampleProject();
  // The direction is now within its bounds and only the reserve is negative. The reserve is not
  // checked against bounds, so the load goes through and shows that the sign is kept.
  WindDirection = 20;
  WindReserve = -1;
  SaveProject();
  resetConfiguration();
  ASSERT_EQ(LoadProject(), 0);
  EXPECT_EQ(WindDirection, 20);
  EXPECT_EQ(WindReserve, -1);
}

// A loaded profile of points at 0, 100, 200 m.
void loadThreePointProfile(double top) {
  orvane::WindProfileData d;
  d.comment = "three points";
  d.topAltitude = top;
  d.points = {{0, 1, 270}, {100, 2, 280}, {200, 3, 290}};
  orvane::CommitWindProfile(d);
  WindFromFile = true;
  // No such file needs to exist: saving embeds the points and writes "**" in place of the name.
  WindProfileFileName = "wind/three.WPR";
}

// Saves the same three points under different top altitudes. With the top at 150 the first point
// at or above it is the one at 200, so three points are written and the last index is 2. With the
// top at 1000 it is the closing point at 120000, so four are written.
TEST_F(ProjectFileTest, EmbeddedWindCount) {
  struct Case {
    double top;
    int count;  // points written
    int last;   // WindProfileLast after reading back
  } cases[] = {
      {150, 3, 2},   // up to the first point at or above the top
      {100, 2, 1},   // the point at the top is the last one
      {1000, 4, 3},  // above every point: the sentinel comes along
      {-1, 3, 2},    // the Balloon Tracker's -1: every loaded point
      {0, 3, 2},     // at the first point: every loaded point
  };
  for (const Case& c : cases) {
    resetConfiguration();
    buildSampleProject();
    loadThreePointProfile(c.top);
    SaveProject();
    const std::vector<std::string> l = lines(readFile(ProjectFileName));
    EXPECT_EQ(l[5], "0  **") << c.top;
    EXPECT_EQ(l[6], "three points");
    EXPECT_EQ(l[7], R(c.top) + " " + std::to_string(c.count)) << c.top;
    EXPECT_EQ(l[8], R(0) + " " + R(1) + " " + R(270));
    resetConfiguration();
    ASSERT_EQ(LoadProject(), 0);
    EXPECT_TRUE(WindFromFile);
    EXPECT_EQ(WindProfileFileName, "**");
    EXPECT_EQ(WindProfileComment, "three points");
    EXPECT_EQ(WindProfileLast, c.last) << c.top;
    // Reading adds a closing point after the last one read, at 120000 m and with the same speed,
    // so that the wind above the profile stays constant.
    EXPECT_EQ(WindProfile.Points[static_cast<size_t>(c.last + 1)].Altitude, 120000);
    EXPECT_EQ(WindProfile.Points[static_cast<size_t>(c.last + 1)].Velocity,
              WindProfile.Points[static_cast<size_t>(c.last)].Velocity);
    // The wind along the way is the same as before.
    for (double h : {0.0, 60.0, 140.0, 160.0, 5000.0}) {
      int index = -1;
      double speed = 0, dir = 0;
      orvane::WindAtAltitude(index, speed, dir, h, -1);
      // The wind at a height is that of the nearest point, changing halfway between two: speed 1
      // up to 50 m, 2 up to 150 m and 3 above. So 140 m gives 2 and 160 m gives 3. With the top at
      // 100 the point at 200 m was not written, and heights above 150 m are skipped.
      const double expected = h <= 50 ? 1 : (h <= 150 || c.count == 2 ? 2 : 3);
      if (c.count == 2 && h > 150) continue;  // the profile was cut at its top
      EXPECT_EQ(speed, expected) << "top " << c.top << " height " << h;
    }
    SaveProject();
    // Saving what was read must not add a point. With the top at 1000 the profile now holds two
    // points at 120000, and the count still stops at the first of them.
    EXPECT_EQ(lines(readFile(ProjectFileName))[7], R(c.top) + " " + std::to_string(c.count)) << c.top;
  }
}

TEST_F(ProjectFileTest, ReadsVersion01A) {
  ProjectFileName = std::string(ORVANE_FIXTURE_DIR) + "/project_01A.OVD";
  ASSERT_EQ(LoadProject(), 0);
  EXPECT_EQ(ProjectName, "Old project");
  EXPECT_EQ(TowerElevation, 80);
  EXPECT_EQ(TimeStep, 0.01);
  EXPECT_EQ(InitialElevation, 80);
  EXPECT_TRUE(WindFromFile);
  EXPECT_EQ(WindProfileFileName, "wind/calm.WPR");
  EXPECT_EQ(EventCount, 3);
  EXPECT_EQ(FlightEvents[3].EventTime, 5);
  ASSERT_EQ(StageCount, 1);
  EXPECT_EQ(Stages[1]->DragType, 2);
  EXPECT_EQ(Stages[1]->DragFileName, "aerodyn/old.DRG");
  // LoadProject takes over the name of a data file without reading the file, so the table is still
  // zero. OpenProject is the call that fills it.
  EXPECT_EQ(Stages[1]->CdTable[0], 0);
  ASSERT_EQ(MotorCount, 1);
  EXPECT_EQ(Motors[1]->ThrustFileName, "motor/old.THR");
  EXPECT_EQ(Motors[1]->BurnTime, 1);
  EXPECT_EQ(Motors[1]->PropellantWeight, 0.1);
  ASSERT_EQ(ParachuteCount, 1);
  EXPECT_EQ(Parachutes[1]->ParachuteArea, 0.5);
  EXPECT_EQ(Parachutes[1]->ReleaseTime, 5);
  EXPECT_FALSE(Parachutes[1]->DiscardPrevious);
  // The constant wind came from the parachute line.
  EXPECT_EQ(WindSpeed, 3);
  EXPECT_EQ(WindDirection, 270);
}

TEST_F(ProjectFileTest, ReadsVersion02A) {
  ProjectFileName = std::string(ORVANE_FIXTURE_DIR) + "/project_02A.OVD";
  ASSERT_EQ(LoadProject(), 0);
  EXPECT_EQ(ProjectName, "Middle project");
  EXPECT_EQ(InitialAltitude, 100);
  EXPECT_EQ(WindProfileFileName, "**");
  EXPECT_EQ(WindProfileComment, "Balloon 12 May");
  EXPECT_EQ(WindProfile.TopAltitude, 250);
  EXPECT_EQ(WindProfileLast, 2);
  EXPECT_EQ(WindProfile.Points[2].Direction, 290);
  EXPECT_EQ(WindProfile.Points[3].Altitude, 120000);
  EXPECT_EQ(StopMode, 1);
  ASSERT_EQ(MotorCount, 1);
  EXPECT_EQ(Motors[1]->ThrustFileName, "**");
  EXPECT_EQ(Motors[1]->Thrust[2], 50);
  // Sample 2 is the last one embedded in the fixture, and the table is zero after it.
  EXPECT_EQ(Motors[1]->Thrust[3], 0);
  ASSERT_EQ(ParachuteCount, 2);
  EXPECT_EQ(Parachutes[1]->ReleaseTime, 4);
  EXPECT_EQ(Parachutes[2]->ParachuteCd, 1.3);
  EXPECT_TRUE(Parachutes[2]->DiscardPrevious);
  // The last parachute line's wind stands.
  EXPECT_EQ(WindSpeed, 5);
  EXPECT_EQ(WindDirection, 300);
  EXPECT_EQ(WindReserve, 0);
}

TEST_F(ProjectFileTest, DamagedFilesLeaveTheConfigurationUnchanged) {
  buildSampleProject();
  loadThreePointProfile(150);
  SaveProject();
  const std::string good = readFile(ProjectFileName);
  const std::vector<std::string> l = lines(good);
  auto join = [](const std::vector<std::string>& v) {
    std::string s;
    for (const std::string& x : v) s += x + "\r\n";
    return s;
  };
  auto withLine = [&](size_t i, const std::string& text) {
    std::vector<std::string> v = l;
    v[i] = text;
    return join(v);
  };
  // Lines (from 0): 7 the wind count, 12 the record counts, 13.. the events,
  // 130 the thrust sample count of motor 2.
  ASSERT_EQ(l[12], "7  2  2  3");
  // These checks pin the line numbers used in the cases. If the layout moves, the test stops here
  // and does not damage some other line.
  ASSERT_EQ(l[13].substr(0, 5), "7  -1");
  ASSERT_EQ(l[15], "2  4  1  " + R(0));
  ASSERT_EQ(l[18], "5  2  1  " + R(10));
  ASSERT_EQ(l[130], "150");
  // The line without its leading 7, so that a case can put another last event number in front,
  // such as 8 or -1.
  const std::string lastEventRest = l[13].substr(1);
  struct Case {
    const char* what;
    std::string text;
    int expectLine;         // 0: any
    const char* says = "";  // a part of the message
  } cases[] = {
      {"truncated in the parachutes", good.substr(0, good.size() - 40), 0},
      {"truncated in the thrust table", join(std::vector<std::string>(l.begin(), l.begin() + 200)), 0},
      {"a word where a number stands", withLine(2, R(2) + "  x.5  " + R(1)), 3},
      {"six stages", withLine(12, "7  6  2  3"), 13},
      {"an event count of 51", withLine(12, "51  2  2  3"), 13},
      {"a wind count of 0", withLine(7, R(150) + " 0"), 8},
      {"a wind count of 2001", withLine(7, R(150) + " 2001"), 8},
      {"an event naming a missing stage", withLine(14, "1  3  4  " + R(0)), 15,
       "Stage Separation event names record 4, which the file does not hold"},
      {"an event naming stage 0", withLine(14, "1  3  0  " + R(0)), 15, "names record 0"},
      {"an event naming motor 0", withLine(15, "2  4  0  " + R(0)), 16, "Motor event names record 0"},
      {"an event naming a missing motor", withLine(15, "2  4  3  " + R(0)), 16, "names record 3"},
      {"an event naming parachute 0", withLine(18, "5  2  0  " + R(10)), 19,
       "Parachute event names record 0"},
      {"an event naming a missing parachute", withLine(18, "5  2  4  " + R(10)), 19, "names record 4"},
      {"an event of kind 5", withLine(15, "2  5  1  " + R(0)), 16, "unknown flight event kind 5"},
      {"an event of kind -2", withLine(15, "2  -2  1  " + R(0)), 16, "unknown flight event kind -2"},
      {"a last event past the list", withLine(13, "8" + lastEventRest), 14,
       "the index of the last flight event (8) is outside the event list"},
      {"a last event before the list", withLine(13, "-1" + lastEventRest), 14,
       "last flight event (-1) is outside"},
      {"a thrust sample count past the table", withLine(130, "8001"), 131},
  };
  const std::string before = stateText();
  // The record must stay the same object, not just equal in value. CurrentStage points straight at
  // a record, so replacing the records in a failed load would leave it pointing at a freed one.
  const TStageRec* stage1 = Stages[1].get();
  for (const Case& c : cases) {
    writeFile(ProjectFileName, c.text);
    try {
      LoadProject();
      ADD_FAILURE() << c.what << ": no error";
    } catch (const orvane::FormatError& e) {
      if (c.expectLine) {
        EXPECT_EQ(e.lineNo(), c.expectLine) << c.what << ": " << e.what();
      }
      EXPECT_NE(std::string(e.what()).find(c.says), std::string::npos) << c.what << ": " << e.what();
    }
    EXPECT_EQ(stateText(), before) << c.what;
    EXPECT_EQ(Stages[1].get(), stage1) << c.what;
  }
  // Unknown version tags: -1 and nothing changed.
  for (const char* tag : {"03a", "04A", "", "03A "}) {
    writeFile(ProjectFileName, withLine(0, tag));
    // An unknown tag is a return value and not an exception. The tag must match exactly: a small
    // letter or a trailing blank is enough to refuse it.
    EXPECT_EQ(LoadProject(), -1) << tag;
    EXPECT_EQ(stateText(), before) << tag;
  }
  ProjectFileName = (dir_ / "missing.OVD").string();
  EXPECT_THROW(LoadProject(), orvane::FileError);
  EXPECT_EQ(stateText(), before);
}

TEST_F(ProjectFileTest, SaveReplacesTheFileWhole) {
  buildSampleProject();
  writeFile(ProjectFileName, "old contents that are longer than nothing");
  SaveProject();
  EXPECT_EQ(readFile(ProjectFileName).substr(0, 5), "03A\r\n");
  // Nothing else may stand in the folder after a save, such as a temporary file.
  for (const auto& e : fs::directory_iterator(dir_)) EXPECT_EQ(e.path().filename(), "Project.OVD");
  ProjectFileName = (dir_ / "no-such-folder" / "Project.OVD").string();
  EXPECT_THROW(SaveProject(), orvane::FileError);
  // A count that promises a record no slot holds is refused, the file kept.
  ProjectFileName = (dir_ / "Project.OVD").string();
  const std::string saved = readFile(ProjectFileName);
  // Motor 3 is now counted but has no record. The save has to find this before it touches the file
  // on disk. The count is put back so that TearDown meets a consistent configuration.
  ++MotorCount;
  EXPECT_THROW(SaveProject(), orvane::CalcError);
  --MotorCount;
  EXPECT_EQ(readFile(ProjectFileName), saved);
}

TEST_F(ProjectFileTest, OpensARealProjectThatNamesItsDataFiles) {
  // Files named relative to the project, not to the current directory.
  ProjectFileName = std::string(ORVANE_FIXTURE_DIR) + "/calisto/CALISTO.OVD";
  ASSERT_EQ(OpenProject(), 0);
  EXPECT_EQ(ProjectName, "Calisto-like high-power rocket, M1670");
  ASSERT_EQ(StageCount, 1);
  ASSERT_EQ(MotorCount, 1);
  ASSERT_EQ(ParachuteCount, 2);
  EXPECT_EQ(Stages[1]->DragFileName, "CALISTO.DRG");
  EXPECT_EQ(Motors[1]->ThrustFileName, "M1670.THR");
  EXPECT_NEAR(Stages[1]->CdTable[0], 0.333865758, 1e-9);
  EXPECT_NEAR(Motors[1]->BurnTime, 3.9, 1e-12);
  EXPECT_NEAR(Motors[1]->PropellantWeight, 3.101, 1e-12);
  EXPECT_GT(Motors[1]->TotalImpulse, 5000);
  EXPECT_GT(Motors[1]->Thrust[100], 1000);
  EXPECT_EQ(CurrentMotor, Motors[1].get());
  EXPECT_EQ(CurrentStage, Stages[1].get());
  // Saved again, both tables travel with the project.
  ProjectFileName = (dir_ / "calisto.OVD").string();
  // The new folder holds neither CALISTO.DRG nor M1670.THR, so the project can open from there
  // only if both tables were embedded.
  SaveProject();
  const std::string saved = readFile(ProjectFileName);
  // A copy of the record, since resetConfiguration drops the one in memory. The samples are
  // compared within a relative 1e-13, and a zero must stay a zero.
  const TMotorRec motor = *Motors[1];
  resetConfiguration();
  ASSERT_EQ(OpenProject(), 0);
  // The file keeps 15 significant digits; no sample is lost, the last included.
  for (size_t j = 0; j < kThrustSamples; ++j)
    if (std::fabs(Motors[1]->Thrust[j] - motor.Thrust[j]) > 1e-13 * std::fabs(motor.Thrust[j]) ||
        (Motors[1]->Thrust[j] == 0) != (motor.Thrust[j] == 0)) {
      ADD_FAILURE() << "sample " << j << ": " << Motors[1]->Thrust[j] << " vs " << motor.Thrust[j];
      break;
    }
  EXPECT_EQ(Stages[1]->DragFileName, "**");
  SaveProject();
  EXPECT_EQ(readFile(ProjectFileName), saved);
}

TEST_F(ProjectFileTest, OpenWithAMissingDataFileChangesNothing) {
  buildSampleProject();
  const std::string before = stateText();
  fs::copy_file(std::string(ORVANE_FIXTURE_DIR) + "/calisto/CALISTO.OVD", dir_ / "CALISTO.OVD");
  // The drag file is present and the project itself can be read, so the open fails on the thrust
  // file alone. What was already read by then must not reach the globals.
  fs::copy_file(std::string(ORVANE_FIXTURE_DIR) + "/calisto/CALISTO.DRG", dir_ / "CALISTO.DRG");
  ProjectFileName = (dir_ / "CALISTO.OVD").string();
  EXPECT_THROW(OpenProject(), orvane::FileError);  // M1670.THR is not beside it
  EXPECT_EQ(stateText(), before);
}

TEST_F(ProjectFileTest, FillArraysRebuildsBuiltTablesAndKeepsEmbeddedOnes) {
  buildSampleProject();
  const auto embedded = Motors[2]->Thrust;
  const auto embeddedCd = Stages[2]->CdTable;
  // FillArrays must fill the table inside the existing record, so that pointers held elsewhere
  // stay valid.
  TMotorRec* first = Motors[1].get();
  FillArrays();
  EXPECT_EQ(Motors[1].get(), first);
  // Rectangular: Trunc(1.2 / 0.01) = 119 or 120 steps of constant thrust.
  EXPECT_GT(Motors[1]->Thrust[0], 0);
  EXPECT_EQ(Motors[1]->Thrust[0], Motors[1]->Thrust[100]);
  // Sample 125 lies past the burning time of 1.2 s, so it must be zero.
  EXPECT_EQ(Motors[1]->Thrust[125], 0);
  EXPECT_EQ(Motors[2]->Thrust, embedded);
  EXPECT_EQ(Stages[2]->CdTable, embeddedCd);
  EXPECT_GT(Stages[1]->CdTable[0], 0);
  EXPECT_EQ(CurrentMotor, Motors[2].get());
  EXPECT_EQ(CurrentStage, Stages[2].get());
}

TEST_F(ProjectFileTest, FillArraysThatFailsChangesNoTable) {
  buildSampleProject();
  Motors[2]->ThrustFileName = (dir_ / "missing.THR").string();
  const std::string before = stateText();
  // Kept apart from stateText, which does not show the samples of a motor whose table is built and
  // not embedded.
  const auto firstTable = Motors[1]->Thrust;
  EXPECT_THROW(FillArrays(), orvane::FileError);
  // Motor 1 came before the failing file; its table is not half rebuilt either.
  EXPECT_EQ(Motors[1]->Thrust, firstTable);
  EXPECT_EQ(stateText(), before);
}

}  // namespace
