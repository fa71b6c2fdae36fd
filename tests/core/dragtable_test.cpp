#include "model/dragtable.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "calc/calcengine.h"
#include "datafiletest.h"
#include "model/errors.h"
#include "model/globals.h"

using namespace orvane;
using datafiletest::writeFile;

namespace {

// Entries are non-zero and differ from one another, so a reader or builder that clears, shifts or
// partly overwrites a table is caught by expectSameTables.
TStageRec markedStage() {
  TStageRec s;
  s.DragType = 2;
  s.LowSpeedCd = 0.5;
  s.DragFileName = "old.DRG";
  for (int i = 0; i < kCdSamples; ++i) {
    s.CdTable[i] = 1 + i;
    s.BaseCdTable[i] = 0.5 + i;
  }
  return s;
}

// Equality is exact on purpose: the callers expect untouched tables or identical input, where a
// rounding difference would already mean a rewrite.
void expectSameTables(const TStageRec& a, const TStageRec& b) {
  EXPECT_TRUE(a.CdTable == b.CdTable);
  EXPECT_TRUE(a.BaseCdTable == b.BaseCdTable);
  EXPECT_EQ(a.DragType, b.DragType);
  EXPECT_EQ(a.LowSpeedCd, b.LowSpeedCd);
  EXPECT_EQ(a.DragFileName, b.DragFileName);
}

}  // namespace

class DragTableTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Globals::ClearProject();
    Globals::MonteCarloActive = false;
    // A failed ASSERT here skips the test body, which would otherwise work on a stage that does
    // not exist.
    ASSERT_TRUE(Globals::NewStage());
    Globals::SelectCurrentStage();
  }
  void TearDown() override {
    Globals::MonteCarloActive = false;
    Globals::ClearProject();
  }

  // Repeated calls within one test overwrite the same file. That is harmless, as the tables are
  // filled before the next call.
  TStageRec readFile(const std::string& text) {
    TStageRec s;
    s.DragFileName = writeFile("test.DRG", text);
    ReadDragFile(s);
    return s;
  }
};

TEST_F(DragTableTest, StandardCurvesScaledByLowSpeedCd) {
  TStageRec s;
  s.LowSpeedCd = 0.35;
  BuildDragTable(s, 0);
  // Values of the curves at grid points on either side of the band borders.
  struct Case {
    // c and f are the unscaled factors for total and base drag at entry i. Entry 4 is Mach 0.4: c
    // = 0.1535232 - 0.285052 + 1.13278 = 1.0012512, so CdTable[4] is 0.35 times that, about
    // 0.35044, while f is still the constant of the lowest band.
    int i;
    double c, f;
  } cases[] = {
      {0, 1.0, 0.10438},
      {3, 1.0, 0.10438},
      {4, 0.95952 * 0.16 - 0.71263 * 0.4 + 1.13278, 0.10438},
      {5, 0.95952 * 0.25 - 0.71263 * 0.5 + 1.13278, 0.90212 * 0.25 - 0.92881 * 0.5 + 0.34242},
      {10, 1.31302 - 1.56004 + 1.60401, -1.56757 + 3.11411 - 1.23338},
      {12, -24.619 * 1.44 + 59.25762 * 1.2 - 34.03925, 0.41145 * 1.44 - 1.01499 * 1.2 + 0.91187},
      {24, 0.03793 * 5.76 - 0.3643 * 2.4 + 1.81735, -0.23649 * 5.76 + 1.1347 * 2.4 - 1.06889},
      {40, 0.007781 * 16 - 0.143386 * 4 + 1.415353, 0.022547 * 16 - 0.243841 * 4 + 0.7631},
      {100, 0.007781 * 100 - 0.143386 * 10 + 1.415353, -0.00512508 * 10 + 0.131251},
  };
  for (const auto& c : cases) {
    EXPECT_NEAR(s.CdTable[c.i], 0.35 * c.c, 1e-12) << c.i;
    EXPECT_NEAR(s.BaseCdTable[c.i], 0.35 * c.f, 1e-12) << c.i;
  }
  EXPECT_EQ(s.CdTable[0], 0.35);
  EXPECT_EQ(s.BaseCdTable[0], 0.35 * 0.10438);
  // Both f bands agree at Mach 5.3 to about 1e-6.
  EXPECT_NEAR(StandardBaseDragCurve(5.3 - 1e-12), StandardBaseDragCurve(5.3), 2e-6);
}

TEST_F(DragTableTest, ConstantTypeGivesLowSpeedCdEverywhere) {
  TStageRec& s = *Globals::CurrentStage;
  s.LowSpeedCd = 0.42;
  // A leftover base drag would show: with burning true the lookup would give 0.42 - 0.3 = 0.12, so
  // type 1 has to clear this table too.
  s.BaseCdTable.fill(0.3);
  BuildDragTable(1);
  for (double mach : {0.0, 0.05, 0.95, 1.0, 3.33, 9.99, 10.0, 15.0})
    for (bool burning : {false, true}) EXPECT_NEAR(TCalcEngine::cd(burning, mach), 0.42, 1e-12) << mach;
}

TEST_F(DragTableTest, FileTypeAndUnknownTypesChangeNothing) {
  for (int type : {2, 7}) {
    // The type passed in is not stored either: after type 7 the stage must still hold DragType 2.
    TStageRec s = markedStage();
    BuildDragTable(s, type);
    expectSameTables(s, markedStage());
  }
}

TEST_F(DragTableTest, LookupInterpolatesAndExtrapolatesTheLastInterval) {
  TStageRec& s = *Globals::CurrentStage;
  for (int i = 0; i < kCdSamples; ++i) {
    s.CdTable[i] = 0.3 + 0.01 * i;
    s.BaseCdTable[i] = 0.1;
  }
  s.CdTable[2] = 0.40;
  s.CdTable[3] = 0.50;
  // Mach 0.25 lies halfway between entries 2 and 3: 0.45, less the base drag of 0.1 when burning.
  EXPECT_NEAR(TCalcEngine::cd(false, 0.25), 0.45, 1e-12);
  EXPECT_NEAR(TCalcEngine::cd(true, 0.25), 0.35, 1e-12);
  EXPECT_NEAR(TCalcEngine::cd(false, 10.0), s.CdTable[100], 1e-12);
  // Mach 12 is 21 grid steps past entry 99, so the result is 1.29 + 0.01 * 21 = 1.50.
  EXPECT_NEAR(TCalcEngine::cd(false, 12.0), s.CdTable[99] + (s.CdTable[100] - s.CdTable[99]) * 21, 1e-12);
  EXPECT_EQ(TCalcEngine::cd(false, 0.0), s.CdTable[0]);
  // A falling last interval goes on down to 0, not below: no drag that pushes.
  s.CdTable[99] = 0.5;
  s.CdTable[100] = 0.4;
  s.BaseCdTable[100] = 0.0;
  // Unclamped, this would be 0.5 - 0.1 * 21 = -1.6.
  EXPECT_EQ(TCalcEngine::cd(false, 12.0), 0);
  EXPECT_NEAR(TCalcEngine::cd(false, 10.2), 0.2, 1e-12);
  // The base line alone would reach 0.1 - 0.1 * 3 = -0.2; subtracting that would raise the result
  // to 0.4.
  EXPECT_NEAR(TCalcEngine::cd(true, 10.2), 0.2, 1e-12);  // the base drag stops at 0 as well
}

TEST_F(DragTableTest, MonteCarloDeviationScalesOnlyDuringASeries) {
  TStageRec& s = *Globals::CurrentStage;
  s.CdTable.fill(0.5);
  s.BaseCdTable.fill(0.2);
  s.CdDeviation = 10;
  EXPECT_NEAR(TCalcEngine::cd(true, 0.7), 0.3, 1e-12);  // deviation kept from a series, not read
  Globals::MonteCarloActive = true;
  // The deviation is a percentage applied after the base drag is taken off: 1.1 * 0.3 = 0.33.
  EXPECT_NEAR(TCalcEngine::cd(true, 0.7), 1.1 * (0.5 - 0.2), 1e-12);
  EXPECT_NEAR(TCalcEngine::cd(false, 0.7), 1.1 * 0.5, 1e-12);
}

TEST_F(DragTableTest, LookupRefusesMachOutsideTheIndexRange) {
  for (double mach :
       {-0.2, 3e8, std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::infinity()})
    EXPECT_THROW(TCalcEngine::cd(false, mach), RangeError) << mach;
  Globals::CurrentStage = nullptr;
  EXPECT_THROW(TCalcEngine::cd(false, 0.5), CalcError);
}

TEST_F(DragTableTest, FileIsResampledAndItsLastSegmentExtrapolated) {
  // Points every 0.5 up to Mach 3; the last segment falls by 0.1 per 0.5.
  const TStageRec s = readFile(
      "steps of 0.5\n0 0.5 0.1\n0.5 0.6 0.1\n1.0 0.8 0.2\n1.5 0.7 0.15\n2.0 0.6 0.1\n2.5 0.5 0.1\n3.0 0.4 "
      "0.05\n");
  EXPECT_EQ(s.CdTable[0], 0.5);
  EXPECT_NEAR(s.CdTable[2], 0.54, 1e-12);
  EXPECT_NEAR(s.CdTable[10], 0.8, 1e-12);
  EXPECT_NEAR(s.BaseCdTable[13], 0.17, 1e-12);
  EXPECT_NEAR(s.CdTable[30], 0.4, 1e-12);
  EXPECT_NEAR(s.CdTable[31], 0.38, 1e-12);
  // Past the last point the falling trend stops at 0: a negative drag would push.
  EXPECT_NEAR(s.CdTable[50], 0.4 - 0.2 * 2, 1e-12);
  EXPECT_EQ(s.CdTable[51], 0);
  EXPECT_EQ(s.CdTable[100], 0);
  EXPECT_NEAR(s.BaseCdTable[33], 0.05 - 0.1 * 0.3, 1e-12);
  EXPECT_EQ(s.BaseCdTable[100], 0);
}

TEST_F(DragTableTest, EdgesOfTheFileRange) {
  // The last point falls just short of Mach 10: entry 100 extrapolates.
  std::string text = "to 9.95\n";
  for (int i = 0; i <= 99; ++i)
    text += std::to_string(i * 0.1) + " " + std::to_string(0.5 + 0.001 * i) + " 0.1\n";
  text += "9.95 0.6 0.1\n";
  TStageRec s = readFile(text);
  EXPECT_NEAR(s.CdTable[99], 0.599, 1e-9);
  EXPECT_NEAR(s.CdTable[100], 0.599 + (0.6 - 0.599) * (10.0 - 9.9) / 0.05, 1e-9);

  // The first line above Mach 0.1: entry 0 holds it, all others come from
  // the last segment.
  s = readFile("high start\n0.5 0.4 0.1\n1.0 0.6 0.2\n2.0 0.5 0.1\n");
  EXPECT_EQ(s.CdTable[0], 0.4);
  EXPECT_EQ(s.BaseCdTable[0], 0.1);
  EXPECT_NEAR(s.CdTable[1], 0.6 + (0.5 - 0.6) * (0.1 - 1.0) / 1.0, 1e-12);
  EXPECT_NEAR(s.CdTable[15], 0.55, 1e-12);

  // Two lines are enough; numbers may run across line ends.
  s = readFile("two\n0 0.3\n0.1\n10 0.5 0.3\n");
  EXPECT_NEAR(s.CdTable[50], 0.4, 1e-12);
  EXPECT_NEAR(s.BaseCdTable[50], 0.2, 1e-12);
}

TEST_F(DragTableTest, TrailingBlankLinesAddNoPoint) {
  const std::string text = "short\n0 0.4 0.1\n1.0 0.7 0.2\n1.5 0.6 0.15\n";
  const TStageRec clean = readFile(text);
  const TStageRec blank = readFile(text + "\n \n\n");
  expectSameTables(blank, clean);
  EXPECT_NEAR(clean.CdTable[20], 0.5, 1e-12);  // extrapolated from 1.0 .. 1.5, not towards a zero point
}

TEST_F(DragTableTest, DamagedFileLeavesTheTablesWholeAndNamesTheLine) {
  struct Case {
    const char* what;
    std::string text;
    int line;
  } cases[] = {
      {"word for a number", "c\n0 0.4 0.1\n0.5 0,45 0.1\n1 0.5 0.1\n", 3},
      {"word late in the file", "c\n0 0.4 0.1\n0.5 0.45 0.1\n1 0.5 x\n", 4},
      {"one data line", "c\n0 0.4 0.1\n", 3},
      {"comment only", "c\n", 2},
      {"last segment of zero width", "c\n0 0.4 0.1\n1 0.5 0.1\n1 0.6 0.1\n", 4},
      {"last segment falling", "c\n0 0.4 0.1\n1 0.5 0.1\n0.8 0.6 0.1\n", 4},
      {"Mach number repeated", "c\n0 0.3 0.1\n10 0.5 0.3\n10 0.5 0.3\n", 4},
      {"Mach number falling in the middle", "c\n0 0.3 0.1\n2 0.5 0.3\n1 0.5 0.3\n3 0.4 0.2\n", 4},
      // Entries that are no number: the saved project would not open again.
      {"Mach numbers a hair apart", "c\n0 0 9\n1e-300 1e10 0\n", 3},
      {"drag coefficients near the largest number", "c\n0 -1.7e308 0.1\n0.2 1.7e308 0.1\n1 0.5 0.1\n", 3},
  };
  for (const auto& c : cases) {
    TStageRec s = markedStage();
    s.DragFileName = writeFile("damaged.DRG", c.text);
    const TStageRec before = s;
    try {
      ReadDragFile(s);
      ADD_FAILURE() << c.what << ": no error";
    } catch (const FormatError& e) {
      EXPECT_EQ(e.lineNo(), c.line) << c.what << ": " << e.what();
      EXPECT_EQ(e.fileName(), s.DragFileName);
    }
    expectSameTables(s, before);
  }
  TStageRec s = markedStage();
  s.DragFileName = ::testing::TempDir() + "no-such-body.DRG";
  const TStageRec before = s;
  EXPECT_THROW(ReadDragFile(s), FileError);
  expectSameTables(s, before);
}

TEST_F(DragTableTest, CurrentStageWrappers) {
  TStageRec& s = *Globals::CurrentStage;
  s.DragFileName = writeFile("current.DRG", "c\n0 0.3 0.1\n10 0.5 0.3\n");
  ReadDragFile();
  EXPECT_NEAR(s.CdTable[50], 0.4, 1e-12);
  // Only the pointer is cleared; both wrappers must report the missing stage instead of using it.
  Globals::CurrentStage = nullptr;
  EXPECT_THROW(ReadDragFile(), CalcError);
  EXPECT_THROW(BuildDragTable(0), CalcError);
}

TEST_F(DragTableTest, ExampleDragFilesLoad) {
  for (const char* file : {"data/aerodyn/MODEL.DRG", "data/aerodyn/HPR.DRG", "data/aerodyn/SUPERSONIC.DRG"}) {
    TStageRec s;
    s.DragFileName = datafiletest::sourceFile(file);
    ASSERT_NO_THROW(ReadDragFile(s)) << file;
    EXPECT_GT(s.CdTable[0], 0.2) << file;
    EXPECT_LT(s.CdTable[0], 0.6) << file;
    for (int i = 0; i < kCdSamples; ++i) {
      // Base drag above the total would make the coefficient negative while the motor burns.
      ASSERT_GE(s.CdTable[i], s.BaseCdTable[i]) << file << " " << i;
      ASSERT_GE(s.BaseCdTable[i], 0) << file << " " << i;
    }
  }
  // A measured table up to Mach 2, extrapolated from its last segment above.
  TStageRec s;
  s.DragFileName = datafiletest::sourceFile("data/aerodyn/CALISTO.DRG");
  ReadDragFile(s);
  EXPECT_EQ(s.CdTable[0], 0.333865758);
  EXPECT_NEAR(s.CdTable[20], 0.511890654, 1e-12);
  // The factor 10 is the grid step of 0.1 over a last segment 0.01 wide, giving about 0.4990.
  EXPECT_NEAR(s.CdTable[21], 0.511890654 + (0.511890654 - 0.513180047) * 10, 1e-9);
}
