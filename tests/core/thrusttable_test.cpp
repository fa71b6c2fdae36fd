/*
 * Checks how a motor's table of thrust samples is filled, either from a burn shape by
 * BuildThrustTable or from a curve file by ReadThrustFile. Sample i stands for the time i times
 * the time step, and the samples past the burn must be 0. Expected impulses come from the
 * propellant weight, gravity and specific impulse, or from summing the samples as trapezoids. A
 * second theme is that a failed call leaves the motor untouched, which is tested by comparing a
 * marked motor before and after. The fixture clears the global project around each test, because
 * the short forms of both functions work on it.
 */
#include "model/thrusttable.h"

#include <gtest/gtest.h>

#include <functional>

#include "calc/calcengine.h"
#include "datafiletest.h"
#include "model/errors.h"
#include "model/globals.h"

using namespace orvane;
using datafiletest::writeFile;

namespace {

// A motor whose every field holds a recognisable value, to see that a failed
// operation changed nothing.
TMotorRec markedMotor() {
  TMotorRec m;
  m.MotorType = 2;
  m.BurnTime = 1.25;
  m.PropellantWeight = 0.5;
  m.SpecificImpulse = 180;
  m.NozzleExitArea = 12;
  m.Remanence = 3;
  m.TotalImpulse = 880;
  m.IgnitionTime = 4;
  // Each sample differs from its neighbours, so a table that was shifted or partly overwritten
  // shows up, not only one that was cleared.
  for (size_t i = 0; i < m.Thrust.size(); ++i) m.Thrust[i] = 1000.0 + static_cast<double>(i);
  return m;
}

// Values are compared exactly, since an untouched field has no rounding to allow for. The file
// name counts as well, so motors read from two different files need their names made equal first.
void expectSameMotor(const TMotorRec& a, const TMotorRec& b) {
  EXPECT_EQ(a.MotorType, b.MotorType);
  EXPECT_EQ(a.BurnTime, b.BurnTime);
  EXPECT_EQ(a.PropellantWeight, b.PropellantWeight);
  EXPECT_EQ(a.SpecificImpulse, b.SpecificImpulse);
  EXPECT_EQ(a.NozzleExitArea, b.NozzleExitArea);
  EXPECT_EQ(a.Remanence, b.Remanence);
  EXPECT_EQ(a.TotalImpulse, b.TotalImpulse);
  EXPECT_EQ(a.IgnitionTime, b.IgnitionTime);
  EXPECT_EQ(a.ThrustFileName, b.ThrustFileName);
  EXPECT_TRUE(a.Thrust == b.Thrust);
}

const std::string kHeader = "test motor\n0.2\n15\n2\n";

}  // namespace

class ThrustTableTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Globals::ClearProject();
    Globals::TimeStep = 0.01;
    Globals::Latitude = 45;
    // Gravity depends on the latitude, so expected values using g hold only for calls made with
    // this same latitude.
    g = TCalcEngine::Gravity(Globals::Latitude);
  }
  void TearDown() override { Globals::ClearProject(); }

  // Starts from a fresh motor, so nothing but the file's content decides the result. The returned
  // motor carries the name of the written file.
  TMotorRec readFile(const std::string& name, const std::string& text, double timeStep) {
    TMotorRec m;
    m.ThrustFileName = writeFile(name, text);
    ReadThrustFile(m, timeStep, Globals::Latitude);
    return m;
  }

  double g = 0;
};

TEST_F(ThrustTableTest, RectangularIsConstantOverTheBurn) {
  TMotorRec m;
  m.PropellantWeight = 5.54;
  m.SpecificImpulse = 37.0;
  BuildThrustTable(m, 0, 100, 0.01, Globals::Latitude);
  // The impulse is weight times gravity times specific impulse, spread over 100 steps of 0.01 s,
  // which is 1 s. Both ends of the burn have a sample, so 101 samples hold the thrust.
  const double t = 5.54 * g * 37 / 1.0;
  for (int i = 0; i <= 100; ++i) ASSERT_DOUBLE_EQ(m.Thrust[i], t) << i;
  for (int i = 101; i < kThrustSamples; ++i) ASSERT_EQ(m.Thrust[i], 0) << i;
  EXPECT_NEAR(m.TotalImpulse, 5.54 * g * 37, 1e-9);
}

TEST_F(ThrustTableTest, TriangularFallsToZero) {
  TMotorRec m;
  m.PropellantWeight = 1;
  m.SpecificImpulse = 100;
  m.Thrust.fill(7);  // old samples past the burn must be cleared
  BuildThrustTable(m, 1, 4, 0.01, Globals::Latitude);
  // A triangle needs twice the mean thrust at its start. Over 4 steps of 0.01 s that is 5000 g,
  // falling by a quarter each step. The trapezoids add up to (0.5 + 0.75 + 0.5 + 0.25) * 0.01 *
  // 5000 g = 100 g, the impulse asked for.
  const double t0 = 2 * 1 * g * 100 / (4 * 0.01);
  EXPECT_DOUBLE_EQ(m.Thrust[0], t0);
  EXPECT_DOUBLE_EQ(m.Thrust[1], 0.75 * t0);
  EXPECT_DOUBLE_EQ(m.Thrust[2], 0.5 * t0);
  EXPECT_DOUBLE_EQ(m.Thrust[3], 0.25 * t0);
  EXPECT_EQ(m.Thrust[4], 0);
  EXPECT_EQ(m.Thrust[5], 0);
  EXPECT_EQ(m.Thrust[8000], 0);
  EXPECT_NEAR(m.TotalImpulse, 1 * g * 100, 1e-9);
}

TEST_F(ThrustTableTest, FileTypeAndUnknownTypesChangeNothing) {
  for (int type : {2, 3, -1}) {
    TMotorRec m = markedMotor();
    BuildThrustTable(m, type, 125, 0.01, Globals::Latitude);
    expectSameMotor(m, markedMotor());
  }
}

// A burn of n steps needs sample n, and 8000 is the last index. More steps are a RangeError, while
// a step count or time step of 0 or less is a CalcError. Either must be raised before the motor is
// written to.
TEST_F(ThrustTableTest, BuildRefusesStepsOutsideTheTableAndLeavesTheMotor) {
  struct Case {
    int steps;
    double timeStep;
    bool range;  // RangeError, else CalcError
  } cases[] = {
      {0, 0.01, false}, {-3, 0.01, false}, {8001, 0.01, true}, {100000, 0.001, true}, {100, 0, false}};
  for (const auto& c : cases) {
    for (int type : {0, 1}) {
      TMotorRec m = markedMotor();
      if (c.range)
        EXPECT_THROW(BuildThrustTable(m, type, c.steps, c.timeStep, 0), RangeError) << c.steps;
      else
        EXPECT_THROW(BuildThrustTable(m, type, c.steps, c.timeStep, 0), CalcError) << c.steps;
      expectSameMotor(m, markedMotor());
    }
  }
  TMotorRec m = markedMotor();
  BuildThrustTable(m, 0, 8000, 0.01, 0);  // the last sample the table holds
  EXPECT_GT(m.Thrust[8000], 0);
}

TEST_F(ThrustTableTest, FlatCurveFillsTheBurnAndNothingAfter) {
  const TMotorRec m = readFile("flat.THR", "flat\n0.1\n20\n5 rest of line ignored\n0 100\n1 100\n", 0.1);
  EXPECT_EQ(m.PropellantWeight, 0.1);
  EXPECT_EQ(m.NozzleExitArea, 20);
  EXPECT_EQ(m.Remanence, 5);
  EXPECT_DOUBLE_EQ(m.BurnTime, 1);
  for (int i = 0; i <= 10; ++i) ASSERT_DOUBLE_EQ(m.Thrust[i], 100) << i;
  for (int i = 11; i < kThrustSamples; ++i) ASSERT_EQ(m.Thrust[i], 0) << i;
  EXPECT_DOUBLE_EQ(m.TotalImpulse, 100);
  // The file gives no specific impulse; it is worked out from the curve's impulse of 100 and the
  // weight of 0.1.
  EXPECT_DOUBLE_EQ(m.SpecificImpulse, 100 / (0.1 * g));
}

TEST_F(ThrustTableTest, AShorterCurveClearsTheOlderSamplesPastItsBurn) {
  // The marked samples stand for an earlier, longer curve. A burn of 0.3 s at 0.1 s steps fills
  // samples 0 to 3, and from sample 4 on the old values must be gone.
  TMotorRec m = markedMotor();
  m.ThrustFileName = writeFile("short.THR", "short\n0.1\n20\n5\n0 100\n0.3 100\n");
  ReadThrustFile(m, 0.1, Globals::Latitude);
  for (int i = 0; i <= 3; ++i) ASSERT_DOUBLE_EQ(m.Thrust[i], 100) << i;
  for (int i = 4; i < kThrustSamples; ++i) ASSERT_EQ(m.Thrust[i], 0) << i;
}

TEST_F(ThrustTableTest, ACurveEndingOnASampleTimeKeepsItsLastSample) {
  // The sample times are sums of the time step; 200 times 0.01 comes out a
  // hair above 2, which must still count as the curve's last point.
  struct Case {
    double timeStep;
    const char* end;
    int lastSample;
  } cases[] = {{0.01, "2", 200},  {0.01, "1", 100},   {0.1, "1", 10},       {0.001, "3", 3000},
               {0.01, "0.3", 30}, {0.05, "2.35", 47}, {0.01, "79.99", 7999}};
  for (const auto& c : cases) {
    const TMotorRec m = readFile("rect.THR", kHeader + "0 10\n" + c.end + " 10\n", c.timeStep);
    const double burn = m.BurnTime;
    EXPECT_EQ(m.Thrust[c.lastSample], 10) << c.end << " at " << c.timeStep;
    EXPECT_EQ(m.Thrust[c.lastSample + 1], 0) << c.end << " at " << c.timeStep;
    // With a constant thrust of 10 the trapezoids give 10 times the burn. Were sample 200 of the
    // first case lost, the last trapezoid would be halved and the impulse would be 19.95 instead
    // of 20. The tolerance grows with the burn because the sum does.
    EXPECT_NEAR(m.TotalImpulse, 10 * burn, 1e-9 * burn) << c.end << " at " << c.timeStep;
  }
}

TEST_F(ThrustTableTest, TimesAreTakenRelativeToTheFirstLine) {
  const TMotorRec m = readFile("late.THR", kHeader + "0.5 0\n1.5 200\n", 0.25);
  EXPECT_DOUBLE_EQ(m.BurnTime, 1.0);
  // The curve starts at 0.5 s, so sample 1 is 0.25 s after that, a quarter of the way up to 200.
  // Taken as absolute times, the burn would be 1.5 s and the rise would come two samples later.
  const double expected[] = {0, 50, 100, 150, 200, 0, 0};
  for (int i = 0; i < 7; ++i) EXPECT_DOUBLE_EQ(m.Thrust[i], expected[i]) << i;
}

TEST_F(ThrustTableTest, OneSampleBeyondTheLastPointIsExtrapolatedButNeverNegative) {
  // The last segment lies between two sample times: sample 11 (1.1 s) is
  // extrapolated from the segment 1.0 s .. 1.05 s.
  const TMotorRec rising = readFile("tail.THR", kHeader + "0 100\n1.0 100\n1.05 90\n", 0.1);
  // The segment falls 10 N in 0.05 s. Sample 11 lies 0.1 s after the segment's start, so it is 100
  // - 20 = 80.
  EXPECT_NEAR(rising.Thrust[11], 80, 1e-9);
  EXPECT_EQ(rising.Thrust[12], 0);

  // A tail falling to zero extrapolates to -100 N; that sample is 0.
  const TMotorRec falling = readFile("burnout.THR", kHeader + "0 100\n1.0 100\n1.05 0\n", 0.1);
  EXPECT_EQ(falling.Thrust[11], 0);
  // The impulse is summed from the samples after the negative one was set to 0: ten trapezoids of
  // 100 and one of 50, times 0.1, make 105. With -100 kept in sample 11 it would be 100.
  double sum = 0;
  for (int j = 0; j < 11; ++j) sum += (falling.Thrust[j] + falling.Thrust[j + 1]) / 2;
  EXPECT_DOUBLE_EQ(falling.TotalImpulse, 0.1 * sum);
  EXPECT_GT(falling.TotalImpulse, 0);
}

TEST_F(ThrustTableTest, TrailingBlankLinesAddNoPoint) {
  const std::string curve = kHeader + "0 0\n0.1 50\n0.5 40\n0.8 0\n";
  const TMotorRec clean = readFile("clean.THR", curve, 0.01);
  TMotorRec blank = readFile("blank.THR", curve + "\n  \n\n", 0.01);
  // The two files have different names, which expectSameMotor would report although the curves
  // agree.
  blank.ThrustFileName = clean.ThrustFileName;
  expectSameMotor(blank, clean);
  EXPECT_DOUBLE_EQ(clean.BurnTime, 0.8);
}

TEST_F(ThrustTableTest, DamagedFileLeavesTheMotorWholeAndNamesTheLine) {
  struct Case {
    const char* what;
    std::string text;
    int line;  // 0: not a FormatError
  } cases[] = {
      {"word for a number", kHeader + "0 0\n0.5 abc\n1 0\n", 6},
      {"word in the header", "c\n0.2\nabc\n2\n0 0\n1 0\n", 3},
      {"one data line", kHeader + "0 100\n", 6},
      {"no data line", kHeader, 5},
      {"last segment of zero width", kHeader + "0 0\n1 100\n1 0\n", 7},
      {"times falling", kHeader + "2 0\n1 100\n", 6},
      {"time repeated in the middle", kHeader + "0 0\n0.5 10\n0.5 20\n1 0\n", 7},
      {"time falling in the middle", kHeader + "0 0\n1 10\n0.5 20\n2 0\n", 7},
      {"no propellant", "c\n0\n15\n2\n0 0\n1 100\n2 0\n", 2},
      // Samples or an impulse that are no number: the saved project would not open again.
      {"times a hair apart", kHeader + "0 0\n1e-300 1e12\n", 6},
      {"thrusts near the largest number", kHeader + "0 -1.7e308\n0.5 1.7e308\n1 0\n", 6},
      {"impulse beyond the largest number", kHeader + "0 1e308\n50 1e308\n", 6},
      {"longer than 8000 steps", kHeader + "0 100\n81 100\n", 0},
  };
  for (const auto& c : cases) {
    TMotorRec m = markedMotor();
    m.ThrustFileName = writeFile("damaged.THR", c.text);
    // Copied after the file name is set, since the name belongs to the caller and must also
    // survive the failure.
    TMotorRec before = m;
    try {
      ReadThrustFile(m, 0.01, 0);
      ADD_FAILURE() << c.what << ": no error";
    } catch (const FormatError& e) {
      EXPECT_EQ(e.lineNo(), c.line) << c.what << ": " << e.what();
      EXPECT_EQ(e.fileName(), m.ThrustFileName) << c.what;
    } catch (const RangeError& e) {
      EXPECT_EQ(c.line, 0) << c.what << ": " << e.what();
      EXPECT_NE(std::string(e.what()).find("damaged.THR"), std::string::npos) << e.what();
    }
    expectSameMotor(m, before);
  }
}

TEST_F(ThrustTableTest, MissingFileAndZeroTimeStepChangeNothing) {
  TMotorRec m = markedMotor();
  m.ThrustFileName = ::testing::TempDir() + "no-such-motor.THR";
  TMotorRec before = m;
  EXPECT_THROW(ReadThrustFile(m, 0.01, 0), FileError);
  expectSameMotor(m, before);

  // The file is a good one this time, so only the time step can cause the errors.
  m.ThrustFileName = writeFile("ok.THR", kHeader + "0 0\n1 100\n");
  before = m;
  EXPECT_THROW(ReadThrustFile(m, 0, 0), CalcError);
  EXPECT_THROW(ReadThrustFile(m, -0.01, 0), CalcError);
  expectSameMotor(m, before);
}

TEST_F(ThrustTableTest, CurrentMotorWrappersUseTheSettings) {
  // SetUp has cleared the project, so there is no current motor to read into yet.
  EXPECT_THROW(ReadThrustFile(), CalcError);  // nothing designated
  ASSERT_TRUE(Globals::NewMotor());
  Globals::SelectCurrentMotor();
  TMotorRec& m = *Globals::CurrentMotor;
  m.MotorType = 2;
  m.IgnitionTime = 3;
  m.ThrustFileName = writeFile("current.THR", kHeader + "0 10\n2 10\n");
  // Differs from the 0.01 of SetUp, to show that the short form takes the step from the settings:
  // at 0.25 s the burn of 2 s ends on sample 8, whereas at 0.01 s sample 9 would still be 10.
  Globals::TimeStep = 0.25;
  ReadThrustFile();
  // Reading a curve replaces what the file describes; the motor's type and ignition time are not
  // in it and must stay.
  EXPECT_EQ(m.MotorType, 2);
  EXPECT_EQ(m.IgnitionTime, 3);
  EXPECT_DOUBLE_EQ(m.BurnTime, 2);
  EXPECT_EQ(m.Thrust[8], 10);
  EXPECT_EQ(m.Thrust[9], 0);
  EXPECT_DOUBLE_EQ(m.TotalImpulse, 20);
  // The rebuild after opening a project passes the File type: the table stays.
  const auto table = m.Thrust;
  BuildThrustTable(m.MotorType, static_cast<int>(m.BurnTime / Globals::TimeStep));
  EXPECT_TRUE(m.Thrust == table);
}

TEST_F(ThrustTableTest, RealHighPowerCurveLoads) {
  TMotorRec m;
  m.ThrustFileName = datafiletest::sourceFile("data/motor/M1670.THR");
  ReadThrustFile(m, 0.01, 45);
  EXPECT_EQ(m.PropellantWeight, 3.101);
  EXPECT_DOUBLE_EQ(m.BurnTime, 3.9);
  EXPECT_EQ(m.Thrust[0], 0);
  EXPECT_NEAR(m.Thrust[10], 2000, 1e-9);  // the point at 0.1 s
  // The burn of 3.9 s ends on sample 390, so this is the first one past it.
  EXPECT_EQ(m.Thrust[391], 0);
  EXPECT_GT(m.TotalImpulse, 5120);  // an M motor
  EXPECT_LT(m.TotalImpulse, 10240);
}

TEST_F(ThrustTableTest, ExampleMotorsLoad) {
  struct Case {
    const char* file;
    double minImpulse, maxImpulse;  // the motor class's bounds, N s
  } cases[] = {{"data/motor/C6.THR", 5, 10},
               {"data/motor/G75.THR", 80, 160},
               {"data/motor/L1100.THR", 2560, 5120},
               {"data/motor/M1670.THR", 5120, 10240}};
  for (const auto& c : cases) {
    TMotorRec m;
    m.ThrustFileName = datafiletest::sourceFile(c.file);
    ASSERT_NO_THROW(ReadThrustFile(m, 0.01, 45)) << c.file;
    // An impulse class excludes its lower bound and includes its upper one, hence the two
    // different comparisons.
    EXPECT_GT(m.TotalImpulse, c.minImpulse) << c.file;
    EXPECT_LE(m.TotalImpulse, c.maxImpulse) << c.file;
    // The band is wide, but a propellant weight wrong by a factor of 1000 would put the specific
    // impulse far outside it.
    EXPECT_GT(m.SpecificImpulse, 60) << c.file;
    EXPECT_LT(m.SpecificImpulse, 260) << c.file;
    EXPECT_GT(m.BurnTime, 0.5) << c.file;
    for (double t : m.Thrust) ASSERT_GE(t, 0) << c.file;
  }
}

TEST_F(ThrustTableTest, HandEditedFileReadsLikeAClean) {
  // Tabs, notes after the numbers, LF-only lines, a blank line before the
  // curve and blank lines at the end.
  TMotorRec edited;
  edited.ThrustFileName = datafiletest::fixture("HANDEDIT.THR");
  ReadThrustFile(edited, 0.01, 45);
  // The same motor without the disorder, read with the same time step and latitude, so every field
  // and sample must match exactly.
  TMotorRec clean = readFile(
      "clean.THR", "E9\n0.0358\n28.3\n0\n0 0\n0.05 9.5\n0.12 18\n0.4 11.2\n2.5 10.4\n2.9 6\n3.1 0\n", 0.01);
  clean.ThrustFileName = edited.ThrustFileName;
  expectSameMotor(edited, clean);
  EXPECT_EQ(edited.NozzleExitArea, 28.3);
  EXPECT_DOUBLE_EQ(edited.BurnTime, 3.1);
  EXPECT_GT(edited.TotalImpulse, 20);  // an E motor
  EXPECT_LT(edited.TotalImpulse, 40);
}
