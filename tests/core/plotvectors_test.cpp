/*
 * Checks how the trajectory log TRAJ.OUT becomes the plot columns XVector, YVector and TimeVector
 * in Globals, and how those become an export text. The tests write a log in the engine's own line
 * format, call LoadPlotVectors with the quantity numbers for X and Y, and look at the shared
 * columns. In such a column Values[0] is the count and the points start at Values[1]. Some
 * quantities are read straight from a log column, others are calculated from several. A failed
 * load must leave the previous columns in place.
 */
#include "calc/plotvectors.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "calc/atmosphere.h"
#include "calc/calcengine.h"
#include "calc/trajectorylog.h"
#include "model/errors.h"
#include "model/globals.h"
#include "model/textformat.h"
#include "testfiles.h"

namespace fs = std::filesystem;

namespace {

using Columns = std::array<double, 19>;  // [1..18]

// One log line as the engine writes it: 18 numbers, a blank after each of
// the first 16, none between 17 and 18.
std::string logLine(const Columns& c) {
  // The formatter takes its values from index 0, while Columns counts from 1 like the log's
  // columns; hence the shift by one.
  double v[kLogColumns];
  for (int i = 0; i < kLogColumns; ++i) v[i] = c[static_cast<size_t>(i) + 1];
  char buf[kLogLineLength];
  // The string is built from the returned length, so the buffer needs no terminating zero.
  return std::string(buf, formatLogLine(buf, v));
}

// Gives each column its own value, so that a mix-up of columns or lines shows: columns(0.1) has
// the time 0.1 in column 1, 12 in column 2 and 13 in column 3.
Columns columns(double t) {
  Columns c{};
  for (int i = 1; i <= 18; ++i) c[static_cast<size_t>(i)] = t * 100 + i;
  c[1] = t;
  return c;
}

class PlotVectorsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = testfiles::freshDir();
    // LoadPlotVectors gets no path; the log is looked for in the program directory, which is
    // pointed at the test's own one here.
    Globals::SetProgramDirectory(dir_.string());
    Globals::XVector = Tvector{};
    Globals::YVector = Tvector{};
    Globals::TimeVector = Tvector{};
    // The compass angle depends on this heading, and the quantity 20 falls back to this sound
    // speed near standstill.
    Globals::FlightHeading = 270;
    Globals::SiteSoundSpeed = 340;
  }
  void TearDown() override { fs::remove_all(dir_); }

  void writeLog(const std::string& text) { testfiles::writeFile(dir_ / "TRAJ.OUT", text); }
  static std::string readFile(const fs::path& p) { return testfiles::readFile(p); }

  fs::path dir_;
};

TEST_F(PlotVectorsTest, RangeAgainstAltitudeFillsThreeColumnsLineByLine) {
  writeLog(logLine(columns(0)) + logLine(columns(0.1)) + logLine(columns(0.2)));
  LoadPlotVectors(2, 3);
  using Globals::TimeVector, Globals::XVector, Globals::YVector;
  ASSERT_EQ(XVector.count(), 3);
  EXPECT_EQ(YVector.Values[0], 3);
  EXPECT_EQ(TimeVector.Values[0], 3);
  for (int k = 1; k <= 3; ++k) {
    const Columns c = columns((k - 1) * 0.1);
    EXPECT_EQ(XVector.Values[static_cast<size_t>(k)], c[2]);
    EXPECT_EQ(YVector.Values[static_cast<size_t>(k)], c[3]);
    EXPECT_EQ(TimeVector.Values[static_cast<size_t>(k)], c[1]);
  }
}

// The inputs are chosen for easy roots: velocity 3 and 4 gives 5, acceleration 6 and 8 gives 10.
// Quantity 20 is the speed divided by column 12, 5 / 0.5 = 10. The compass angle is about 21.8 -
// 270 + 90 = -158.2 degrees.
TEST_F(PlotVectorsTest, DerivedQuantities) {
  Columns c{};
  c[1] = 1.5;
  c[2] = 30;  // downrange
  c[3] = 40;  // height
  c[4] = 3;   // vx
  c[5] = 4;   // vz
  c[6] = 6;   // ax
  c[7] = 8;   // az
  c[12] = 0.5;
  c[16] = 288.15;
  c[17] = 12;  // lateral, left
  c[18] = 7.5;
  // The line is written twice because the first pitch angle is taken from the second point, and
  // because Y is checked at point 2.
  writeLog(logLine(c) + logLine(c));
  // Column 16 is in kelvin, but the specific heat is asked for in degrees Celsius: 288.15 K is 15.
  const double cp = Globals::AirSpecificHeat(15.0);
  struct Case {
    int q;
    double value;
  } cases[] = {
      {1, 1.5},
      {16, 288.15},
      {17, std::sqrt(30.0 * 30 + 40 * 40 + 12 * 12)},
      {18, 5},
      {19, 10},
      {20, 5 / 0.5},
      {21, std::atan2(4.0, 3.0) * 180 / M_PI},
      {22, std::sqrt(12.0 * 12 + 30 * 30)},
      {23, std::atan2(12.0, 30.0) * 180 / M_PI - 270 + 90},
      {24, 288.15 + 25 / (2 * cp)},
      {25, 7.5},
  };
  for (const Case& k : cases) {
    LoadPlotVectors(k.q, k.q);
    EXPECT_NEAR(Globals::XVector.Values[1], k.value, 1e-9) << "quantity " << k.q;
    EXPECT_NEAR(Globals::YVector.Values[2], k.value, 1e-9) << "quantity " << k.q;
  }
}

// The two axes switch to the site's sound speed at different values of column 12. At 0.05 X
// already shows 340 while Y still divides, 5 / 0.05 = 100. At 0 Y shows 340 too, since there is
// nothing to divide by. Using one limit for both axes would break this test.
TEST_F(PlotVectorsTest, MachVelocityNearStandstillUsesSiteSoundSpeedOnX) {
  Columns c{};
  c[4] = 3;
  c[5] = 4;
  c[12] = 0.05;
  writeLog(logLine(c));
  LoadPlotVectors(20, 20);
  EXPECT_EQ(Globals::XVector.Values[1], 340);
  EXPECT_DOUBLE_EQ(Globals::YVector.Values[1], 5 / 0.05);
  c[12] = 0;
  writeLog(logLine(c));
  LoadPlotVectors(20, 20);
  EXPECT_EQ(Globals::YVector.Values[1], 340);
}

// At rest on the first line both velocities are 0 and give no direction, so the angle of the
// second point, 45 degrees, stands in for it. With a single point the angle stays 0, and no second
// value may be read.
TEST_F(PlotVectorsTest, FirstPitchAngleIsTakenFromTheSecondPoint) {
  Columns first{}, second{};
  second[4] = 1;
  second[5] = 1;
  writeLog(logLine(first) + logLine(second));
  LoadPlotVectors(21, 1);
  EXPECT_DOUBLE_EQ(Globals::XVector.Values[1], 45);
  EXPECT_DOUBLE_EQ(Globals::XVector.Values[2], 45);
  // A log of one point has no second one to take it from.
  writeLog(logLine(first));
  LoadPlotVectors(1, 21);
  EXPECT_EQ(Globals::YVector.count(), 1);
  EXPECT_EQ(Globals::YVector.Values[1], 0);
}

TEST_F(PlotVectorsTest, CompassAngleCountsCounterclockwiseFromEast) {
  Columns c{};
  c[2] = 100;  // straight downrange
  writeLog(logLine(c));
  Globals::FlightHeading = 270;
  LoadPlotVectors(23, 22);
  // Straight downrange the angle from the flight line is 0, so the result is 0 - 270 + 90 = -180.
  // It is not brought into another range.
  EXPECT_DOUBLE_EQ(Globals::XVector.Values[1], -180);
  EXPECT_DOUBLE_EQ(Globals::YVector.Values[1], 100);
  Globals::FlightHeading = 0;
  // The heading enters while the log is loaded, so a changed heading shows only after another
  // load.
  LoadPlotVectors(23, 22);
  EXPECT_DOUBLE_EQ(Globals::XVector.Values[1], 90);
}

// The arguments are x and then y, the reverse of std::atan2. Straight back gives -180, where
// std::atan2 with a positive zero would give +180.
TEST(PlotAngle, SpecialCases) {
  EXPECT_EQ(PlotAngle(-5, 0), -180);
  EXPECT_EQ(PlotAngle(0, 0), 0);
  EXPECT_DOUBLE_EQ(PlotAngle(0, 5), 90);
  EXPECT_DOUBLE_EQ(PlotAngle(0, -5), -90);
  EXPECT_DOUBLE_EQ(PlotAngle(-1, -1), -135);
  EXPECT_DOUBLE_EQ(PlotAngle(-1, 1), 135);
  EXPECT_DOUBLE_EQ(PlotAngle(2, 0), 0);
}

// A log without a line, or one cut inside its last line, is no flight: an
// error, never a point made up of zeros, and the columns stay as they were.
TEST_F(PlotVectorsTest, ALogWithoutAWholeLineIsAnError) {
  // A sound log is loaded first, so that there are columns with known values for a failed load to
  // spoil.
  writeLog(logLine(columns(0)) + logLine(columns(1)));
  LoadPlotVectors(2, 3);
  const std::vector<double> before = Globals::XVector.Values;
  const std::string line = logLine(columns(2));
  const struct {
    const char* what;
    std::string text;
    const char* says;
  } cases[] = {
      {"empty", "", "the trajectory log holds no line"},
      {"blank lines only", "\r\n  \r\n", "the trajectory log holds no line"},
      {"cut inside its second line", line + line.substr(0, 200),
       "line 2: the file ends where a number is expected"},
      {"a blank line after the last", line + "\r\n", "line 1: the file ends where a number is expected"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    writeLog(c.text);
    try {
      LoadPlotVectors(2, 3);
      ADD_FAILURE() << "read as a flight";
    } catch (const orvane::OrvaneError& e) {
      EXPECT_NE(std::string(e.what()).find(c.says), std::string::npos) << e.what();
      EXPECT_NE(std::string(e.what()).find("TRAJ.OUT"), std::string::npos) << e.what();
    }
    EXPECT_EQ(Globals::XVector.Values, before);
  }
}

// Every line is a point, however it ends: LF, CR LF, a lone CR, the last
// line without an end. The lines are counted as the file is read, a piece at
// a time; a line end split between two pieces counts once.
TEST_F(PlotVectorsTest, EveryLineEndCountsOnceAPoint) {
  const std::string line = logLine(columns(1));
  const std::string body = line.substr(0, line.size() - 2);  // without its CR LF
  // Lines so long that 256 KiB pieces end inside them; filler blanks keep
  // the numbers of each line on it.
  const std::string longBody = body + std::string(300000, ' ');
  struct Case {
    const char* what;
    std::string text;
    double points;
  };
  // A piece is 262144 bytes, so a line end placed after 262143 characters puts the CR on the last
  // byte of the first piece. An LF that opens the next piece belongs to that CR and must not count
  // again; any other character there means the CR was a line end by itself. A CR that ends the
  // whole log has no next byte to decide by.
  const Case cases[] = {
      {"CR LF", body + "\r\n" + body + "\r\n", 2},
      {"LF", body + "\n" + body + "\n", 2},
      {"lone CR", body + "\r" + body + "\r", 2},
      {"no end after the last line", body + "\r\n" + body, 2},
      {"mixed", body + "\r" + body + "\n" + body + "\r\n", 3},
      {"CR LF split between pieces", longBody.substr(0, 262143) + "\r\n" + body + "\r\n", 2},
      {"lone CR ending a piece", longBody.substr(0, 262143) + "\r" + body + "\r\n", 2},
      {"CR at the very end of a long log", longBody + "\r\n" + longBody + "\r", 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    writeLog(c.text);
    LoadPlotVectors(1, 2);
    EXPECT_EQ(Globals::XVector.Values[0], c.points);
    EXPECT_EQ(Globals::XVector.Values[1], 1.0);  // the time of the first line
  }
}

TEST_F(PlotVectorsTest, LongLogIsKeptWhole) {
  std::string text;
  const int n = 20000;  // far beyond the old 8000 points
  // Times run from 0 to 199.99 in steps of 0.01, so the last point tells whether the end of the
  // log was reached.
  for (int k = 0; k < n; ++k) text += logLine(columns(k * 0.01));
  writeLog(text);
  LoadPlotVectors(1, 2);
  ASSERT_EQ(Globals::XVector.count(), n);
  EXPECT_DOUBLE_EQ(Globals::XVector.Values[n], (n - 1) * 0.01);
  EXPECT_DOUBLE_EQ(Globals::YVector.Values[n], columns((n - 1) * 0.01)[2]);
}

TEST_F(PlotVectorsTest, FailuresLeaveTheColumnsAsTheyWere) {
  writeLog(logLine(columns(0)) + logLine(columns(1)));
  LoadPlotVectors(2, 3);
  const std::vector<double> before = Globals::XVector.Values;

  // A word where a number stands, on line 2.
  std::string bad = logLine(columns(0)) + logLine(columns(1));
  // Skips the first line with its CR LF and 24 characters of the second, then exchanges five
  // characters for five, so that the length of the line stays the same.
  bad.replace(bad.find("\r\n") + 2 + 24, 5, "x.yz ");
  writeLog(bad);
  try {
    LoadPlotVectors(2, 3);
    FAIL() << "no error";
  } catch (const orvane::FormatError& e) {
    EXPECT_EQ(e.lineNo(), 2);
  }
  EXPECT_EQ(Globals::XVector.Values, before);

  // Quantities run from 1 to 25, and these are the numbers just outside. The faulty log is still
  // in place, so a RangeError here also shows that the numbers are checked before the log is read.
  EXPECT_THROW(LoadPlotVectors(0, 3), orvane::RangeError);
  EXPECT_THROW(LoadPlotVectors(2, 26), orvane::RangeError);
  fs::remove(dir_ / "TRAJ.OUT");
  EXPECT_THROW(LoadPlotVectors(2, 3), orvane::FileError);
  EXPECT_EQ(Globals::XVector.Values, before);
  EXPECT_EQ(Globals::TimeVector.count(), 2);
}

// Each field is 23 characters wide, with three blanks between the two. The heading " Time" is 5
// characters and gets 18 blanks; a number fills the width with its sign place, 14 decimals and a
// four-digit exponent. The time is already on the X axis, so no column is added for it.
TEST(PlotExport, TwoColumnsWhenOneAxisIsTime) {
  Tvector x, y, t;
  x.Values = {2, 0, 0.5};
  y.Values = {2, 10, -2.5};
  t.Values = {2, 0, 0.5};
  const std::string text = PlotExportText(x, y, t, "Time", "Altitude", "[s]", "[m]");
  const std::string expected = " Time" + std::string(18, ' ') + "   " + " Altitude" + std::string(14, ' ') +
                               "\r\n" + " [s]" + std::string(19, ' ') + "   " + " [m]" +
                               std::string(19, ' ') + "\r\n" +
                               " 0.00000000000000E+0000    1.00000000000000E+0001\r\n"
                               " 5.00000000000000E-0001   -2.50000000000000E+0000\r\n";
  EXPECT_EQ(text, expected);
}

// The time comes first when neither axis shows it. Its heading field is 27 characters, while a
// time and the gap after it take 26, so the later headings start one place to the right of their
// numbers. The comparison holds the text to exactly that.
TEST(PlotExport, TimeColumnFirstOtherwise) {
  Tvector x, y, t;
  x.Values = {1, 1000};
  y.Values = {1, 2};
  t.Values = {1, 0.25};
  const std::string text = PlotExportText(x, y, t, "Range", "Altitude", "[m]", "[m]");
  const std::string expected =
      std::string(" Time") + std::string(22, ' ') + " Range" + std::string(17, ' ') + "   " + " Altitude" +
      std::string(14, ' ') + "\r\n" + " [s]" + std::string(23, ' ') + " [m]" + std::string(19, ' ') + "   " +
      " [m]" + std::string(19, ' ') + "\r\n" +
      " 2.50000000000000E-0001    1.00000000000000E+0003    2.00000000000000E+0000\r\n";
  EXPECT_EQ(text, expected);
  // A name longer than its field is not cut.
  const std::string longName(30, 'N');
  EXPECT_NE(PlotExportText(x, y, t, longName, "Y", "u", "v").find(" " + longName + "   "), std::string::npos);
}

TEST_F(PlotVectorsTest, ExportWritesTheShownColumnsToTheChosenFile) {
  writeLog(logLine(columns(0)) + logLine(columns(0.5)));
  LoadPlotVectors(1, 3);
  Globals::ExportFileName = (dir_ / "plot.EXP").string();
  // An earlier file of the same name is replaced, not extended: the text must start with the
  // heading.
  std::ofstream(Globals::ExportFileName) << "old";
  ExportPlotData("Time", "Altitude", "[s]", "[m]");
  const std::string text = readFile(Globals::ExportFileName);
  EXPECT_EQ(text.substr(0, 5), " Time");
  // Two heading lines, names and units, and one line for each of the two points.
  EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 4);
  // Columns shorter than their count are refused, not read past their end.
  Globals::YVector.Values.resize(2);
  EXPECT_THROW(ExportPlotData("Time", "Altitude", "[s]", "[m]"), orvane::RangeError);
  EXPECT_EQ(readFile(Globals::ExportFileName), text);
}

TEST(PlotQuantities, NamesAndUnitsOfThePlotSetup) {
  EXPECT_STREQ(plotQuantity(24).name, "Total Temperature");
  EXPECT_STREQ(plotQuantity(24).unit, "[K]");
  EXPECT_STREQ(plotQuantity(15).unit, "[mBar]");
  EXPECT_EQ(plotQuantityNumber("Range"), 2);
  EXPECT_EQ(plotQuantityNumber("Wind Induced AOA"), 25);
  EXPECT_EQ(plotQuantityNumber("Compass Angle"), 23);
  // Names must match in case as well. The 0 for an unknown name is no quantity, and
  // LoadPlotVectors refuses it.
  EXPECT_EQ(plotQuantityNumber("range"), 0);
}

}  // namespace
