/*
 * Feeds small GPS texts in each format to the import and checks the grid rows, reference, warnings
 * and refusal messages that come out. The two number parsers are tested first, then the readers on
 * text alone, and last importGpsFile on real files, where the grid and Globals change too. In the
 * formats that hold degrees the first position becomes the map's reference, and the elements are
 * written as metres east and north of it; Map Maker positions pass through as the text they were.
 * The expected rows thus begin with five rows of tower and reference, or with two of the tower
 * alone for Map Maker.
 */
#include "mapeditor/core/gpsimport.h"

#include <gtest/gtest.h>

#include <cmath>

#include "gpstestfiles.h"
#include "mapeditor/core/gpsline.h"
#include "mapeditor/core/rangefile.h"
#include "model/errors.h"
#include "rangemaptest.h"

using orvane::GpsFormat;
using orvane::GpsImport;
using orvane::MapGrid;
using orvane::MapGridRow;

namespace {

using gpstest::imp;
using gpstest::refusal;

const std::string kPcx5Head =
    "H  SOFTWARE NAME & VERSION\r\nI  PCX5 2.09 Created by ORVANE\r\n"
    "M  G WGS 84               121 +0.000000e+00 +0.000000e+00 +0.000000e+00 +0.000000e+00 +0.000000e+00\r\n"
    "U  LAT LON DM\r\n";
const std::string kOziTrackHead =
    "OziExplorer Track Point File Version 2.0\r\nWGS 84\r\nAltitude is in Feet\r\nReserved 3\r\n"
    "0,2,16711680,8/3/99 5:52:54 PM        ,0\r\n";
const std::string kOziWptHead =
    "OziExplorer Waypoint File Version 1.0\r\nWGS 84\r\nReserved 2\r\nReserved 3\r\n";

// The rows after the reference block.
std::vector<MapGridRow> elementRows(const GpsImport& g) {
  // Skips the two tower rows and the three reference rows. The grid must hold at least five rows,
  // so this does not suit a Map Maker result, whose elements start at row 2.
  return {g.grid.rows.begin() + 5, g.grid.rows.end()};
}

}  // namespace

// Characters that cannot belong to a number only separate: "lon=-9.25;lat=+56.5" gives -9.25 and
// 56.5, and "1e3 5" gives 1 and 3, leaving the 5 unread. A run that is no number, such as "9..0"
// or a lone "-", fails the whole line instead of being passed over.
TEST(GpsLine, ReadLineTakesTheFirstTwoRunsOfNumberCharacters) {
  const struct {
    const char* line;
    double first, second;
    int err;
  } cases[] = {
      {"9.0 56.0", 9, 56, 0}, {"  lon=-9.25;lat=+56.5", -9.25, 56.5, 0},
      {"9 56", 9, 56, 0},     {"only 9", 0, 0, 1},
      {"x", 0, 0, 1},         {"9..0 56", 0, 0, 1},
      {"- 56", 0, 0, 1},      {"1e3 5", 1, 3, 0},  // "e" is no number character
  };
  for (const auto& c : cases) {
    // Starting at -1 shows that both results are written even on failure: "only 9" must give 0 and
    // 0 with err 1, not the 9 it found.
    double a = -1;
    double b = -1;
    int err = -1;
    orvane::Read_Line(c.line, a, b, err);
    EXPECT_EQ(err, c.err) << c.line;
    EXPECT_EQ(a, c.first) << c.line;
    EXPECT_EQ(b, c.second) << c.line;
  }
}

// In DM the last two digits before the point are minutes and those in front are degrees:
// 00915.00000 is 9 + 15/60 = 9.25. DMS splits twice, so 563015.5 is 56 degrees, 30 minutes and
// 15.5 seconds. The sign holds for the whole value, not for the degrees alone: -3350 is -(33 +
// 50/60).
TEST(GpsLine, Pcx5DegreeTexts) {
  const struct {
    const char* text;
    const char* mode;
    double degrees;
  } cases[] = {
      {"5630", "DM", 56.5},  // without a point the hundreds are still the degrees
      {"5630.00000", "DM", 56.5},
      {"-3350.00000", "DM", -(33 + 50.0 / 60)},  // "S3350.00000" as the reader hands it on
      {"00915.00000", "DM", 9.25},
      {"-5.5", "DM", -5.5 / 60},
      {"-5.5", "D", -5.5},
      {"563015.5", "DMS", 56 + (30 + 15.5 / 60) / 60},
      {"-090030", "DMS", -(9 + 0.5 / 60)},
      {"x", "DM", 0},
      {"x", "D", 0},
  };
  // The sixtieths have no exact binary form, hence a tolerance here where the test above compares
  // exactly. An unreadable text gives 0, which is also a real position, so a caller cannot tell
  // the failure from the result.
  for (const auto& c : cases)
    EXPECT_NEAR(orvane::PCX5(c.text, c.mode), c.degrees, 1e-12) << c.text << " " << c.mode;
  // An unknown mode gives NaN rather than 0. NaN is unequal even to itself, so only isnan can
  // check it.
  EXPECT_TRUE(std::isnan(orvane::PCX5("5630", "DM*")));
}

TEST(GpsImport, TheDataFileOfFourLines) {
  const GpsImport g = imp(GpsFormat::Data, "9.0 56.0\r\n9.01 56.0\r\nx\r\n9.0 56.1\r\n");
  EXPECT_TRUE(g.reference.Defined);
  EXPECT_EQ(g.reference.Latitude, 56);
  EXPECT_EQ(g.reference.Longitude, 9);
  // The rows place the tower at 0, 0, which is the reference itself, so the tower position has to
  // be set along with them.
  EXPECT_TRUE(g.setsTower);
  EXPECT_EQ(g.grid.fixedRows, 5);
  const std::vector<MapGridRow> expected = {
      {"Tower:", "", ""},
      {"", "  0.0000", "  0.0000"},
      {"Reference:", "", ""},
      {"", "  0.0000", "  0.0000"},
      {"", " 9.000000", "56.000000"},
      {"Border:", "", ""},
      {"", "  0.0000", "  0.0000"},
      {"", "621.3752", "  0.0000"},
      {"Border:", "", ""},
      {"", "  0.0000", "11112.0000"},
  };
  EXPECT_EQ(g.grid.rows, expected);
}

TEST(GpsImport, Pcx5TrackWaypointAndSections) {
  const GpsImport g =
      imp(GpsFormat::Pcx5, kPcx5Head +
                               "\r\nH  LATITUDE    LONGITUDE ;track\r\n"
                               "T  N5600.00000 E00900.00000 15-NOV-98 08:30:20 -9999\r\n"
                               "T  N5600.00000 E00900.96560 15-NOV-98 08:30:20 -9999\r\n"
                               "\r\nH  IDNT   LATITUDE ;waypts\r\n"
                               "W  Camp   N5600.53996 E00900.00000 24-DEC-98 10:04:10 -9999\r\n"
                               "\r\nH  LATITUDE    LONGITUDE ;track\r\n"
                               "T  S0000.00000 W00000.00000\r\n");
  EXPECT_EQ(g.reference.Latitude, 56);
  EXPECT_EQ(g.reference.Longitude, 9);
  // Five rows of tower and reference, three for the first track, two for the waypoint and two for
  // the last track.
  ASSERT_EQ(g.grid.rowCount(), 12);
  EXPECT_EQ(g.grid.rows[5], (MapGridRow{"Border:", "", ""}));
  EXPECT_EQ(g.grid.rows[7], (MapGridRow{"", "999.7926", "  0.0000"}));
  EXPECT_EQ(g.grid.rows[8], (MapGridRow{"Point:", "Camp  ", ""}));       // six characters, blanks kept
  EXPECT_EQ(g.grid.rows[9], (MapGridRow{"", " -0.0000", "1000.0800"}));  // due north: a hair west
  EXPECT_EQ(g.grid.rows[10], (MapGridRow{"Border:", "", ""}));
  // The equator seen from the reference: 56 * 60 * 1852 = 6222720 m to the south. Letters S and W
  // with zero degrees must still read as a position.
  EXPECT_EQ(g.grid.rows[11][2], "-6222720.0000");
}

// The first position is both reference and element, so the waypoint keeps its rows. The name
// "Tower" has no special meaning here, unlike in an Ozi waypoint file.
TEST(GpsImport, AWaypointFirstNamesRowFive) {
  const GpsImport g = imp(GpsFormat::Pcx5, kPcx5Head + "W  Tower  N5600.00000 E00900.00000\r\n");
  EXPECT_EQ(g.grid.rows[5], (MapGridRow{"Point:", "Tower ", ""}));
  EXPECT_EQ(g.grid.rowCount(), 7);
}

// Only RMC and GLL sentences give points, so the GSA is passed over. A sentence without a checksum
// is taken, as is one that ends before its status field.
TEST(GpsImport, NmeaLogAsTheEditorShowsIt) {
  const GpsImport g = imp(GpsFormat::Nmea,
                          "$GPGSA,A,3,04,05,,,,,,,,,,,2.5,1.3,2.1*3A\r\n"
                          "$GPRMC,103000.00,V,5600.0000,N,00900.0000,E,,,260926,,,N\r\n"  // no fix
                          "$GPRMC,103000.00,A,5600.0000,N,00900.0000,E,0.0,0.0,260926,,,A*5F\r\n"
                          "$GPGLL,5600.5400,N,00900.0000,E,103010.00,A,A*61\r\n"
                          "$GPGLL,5600.0000,N,00900.9656,E,103020.00,A\r\n"
                          "$GPGLL,5600.0000,N,00900.9656,E\r\n");
  // A sentence with status V is whole and merely has no fix, so it is left out without a warning.
  EXPECT_TRUE(g.warnings.empty());
  const std::vector<MapGridRow> head = {
      {"Tower:", "", ""},           {"", "  0.0000", "  0.0000"},   {"Reference:", "", ""},
      {"", "  0.0000", "  0.0000"}, {"", " 9.000000", "56.000000"}, {"Border:", "", ""},
      {"", "  0.0000", "  0.0000"},
  };
  ASSERT_EQ(g.grid.rowCount(), 10);
  EXPECT_EQ(std::vector<MapGridRow>(g.grid.rows.begin(), g.grid.rows.begin() + 7), head);
  EXPECT_EQ(g.grid.rows[7], (MapGridRow{"", " -0.0000", "1000.0800"}));
  EXPECT_EQ(g.grid.rows[8], (MapGridRow{"", "999.7926", "  0.0000"}));
  EXPECT_EQ(g.grid.rows[9], g.grid.rows[8]);  // a GLL without its status is taken
}

TEST(GpsImport, NmeaSkipsSentencesThatAreNotWholeInOneWarning) {
  const GpsImport g = imp(GpsFormat::Nmea,
                          "$GPRMC,103000.00,A,5600.0000,N,00900.0000,E,0.0,0.0,260926,,,A*5F\r\n"
                          "$GPRMC,103000.00,A,5600.0000,N,00900.0000,E,0.0,0.0,260926,,,A*00\r\n"  // checksum
                          "$GPRMC,103000.00,A,5600.0000,N,00900.0000\r\n"       // cut short
                          "$GPRMC,103000.00,A,5600.0000,,00900.0000,E,0.0\r\n"  // no hemisphere
                          "$GPGLL,5600.0000,N,00900.0000,X,103000.00,A\r\n"     // E/W
                          "$GPGLL,,N,00900.0000,E,103000.00,A\r\n"              // no latitude
                          "$GPGLL,5600.0000,N,00900.9656,E,103020.00,A\r\n");
  EXPECT_EQ(g.grid.rowCount(), 8);
  // However many sentences are skipped, the user gets a single warning, with their count and the
  // line of the first.
  ASSERT_EQ(g.warnings.size(), 1u);
  EXPECT_EQ(g.warnings[0], "T.GPS: 5 sentences were not whole and skipped, the first at line 2");
}

// A point's name ends in its element number, and just that number is cut off: "Route663" of
// "Point:3" becomes "Route66", not "Route". A line's name comes after its points, on the END line,
// so its heading row is completed late. "Weekend" contains "end" and must not close anything.
TEST(GpsImport, MapMakerKeepsNamesAndTakesEndOnlyAsFirstField) {
  const GpsImport g = imp(GpsFormat::MapMaker,
                          "\"ID\",x,y,z\r\n"
                          "\"Tower:0\",250.0000,-150.0000,\"Tower:0\"\r\n"
                          "\"Road:1\"\r\n-2000.0000,150.0000\r\n-350.0000,100.0000\r\nEND,\"Access road\"\r\n"
                          "\"Point:2\",-150.0000,-50.0000,\"Weekend2\"\r\n"
                          "\"Point:3\",10,20,\"Route663\"\r\n"
                          "\"Trace:4\"\r\n  1.5000,  2.5000\r\nEND,\"Recovery path\"\r\n");
  const std::vector<MapGridRow> expected = {
      {"Tower:", "", ""},
      {"", "250.0000", "-150.0000"},
      {"Road:", "Access road", ""},
      {"", "-2000.0000", "150.0000"},
      {"", "-350.0000", "100.0000"},
      {"Point:", "Weekend", ""},
      {"", "-150.0000", "-50.0000"},
      {"Point:", "Route66", ""},
      {"", "10", "20"},
      {"Trace:", "Recovery path", ""},
      {"", "  1.5000", "  2.5000"},
  };
  // The positions are compared as text: "10" stays "10" and "  1.5000" keeps its blanks, as
  // nothing is converted or formatted anew.
  EXPECT_EQ(g.grid.rows, expected);
  // Without a reference block only the two tower rows are fixed.
  EXPECT_EQ(g.grid.fixedRows, 2);
  EXPECT_FALSE(g.reference.Defined);
  EXPECT_FALSE(g.setsTower);
  // This file has a tower line of its own, so the rows already in the editor's grid are not
  // wanted.
  EXPECT_FALSE(g.keepsTowerRows);
}

// Flag 1 opens a new border and flag 0 continues the current one. The point with flag 7 is
// dropped: at 56.02 it would have shown as 2222.4000 m north. Two equal points in a row are both
// kept.
TEST(GpsImport, OziTrackSegmentsByFlag) {
  const GpsImport g = imp(GpsFormat::OziTrack, kOziTrackHead +
                                                   "-5\r\n"  // the count never sizes anything
                                                   " 56.000000,    9.000000,1,-777\r\n"
                                                   " 56.000000,    9.016093,1,-777\r\n"
                                                   " 56.010000,    9.000000,0,-777\r\n"
                                                   " 56.020000,    9.000000,7,-777\r\n"  // neither 0 nor 1
                                                   " 56.000000,    9.000000,0,-777\r\n"
                                                   " 56.000000,    9.000000,1,-777\r\n"
                                                   " 56.000000,    9.000000,0,-777\r\n\r\n");
  const std::vector<MapGridRow> expected = {
      {"Border:", "", ""},          {"", "  0.0000", "  0.0000"},  {"Border:", "", ""},
      {"", "999.9790", "  0.0000"}, {"", "  0.0000", "1111.2000"}, {"", "  0.0000", "  0.0000"},
      {"Border:", "", ""},          {"", "  0.0000", "  0.0000"},  {"", "  0.0000", "  0.0000"},
  };
  EXPECT_EQ(elementRows(g), expected);
}

// The first waypoint, named "Tower", gives the reference and no element. The later one of the same
// name is an ordinary point and must not be lost.
TEST(GpsImport, OziWaypointsTakeTheTowerAsReferenceOnly) {
  const GpsImport g =
      imp(GpsFormat::OziWaypoints,
          kOziWptHead +
              "   1,Tower, 56.000000,    9.000000,, 0, 1, 4,         0,,Created by Orvane\r\n"
              "   2,Camp, 56.010000,    9.000000,, 0, 1, 4,         0,,Created by Orvane\r\n"
              "   3,Tower, 56.000000,    9.016093,, 0, 1, 4,         0,,Created by Orvane\r\n");
  const std::vector<MapGridRow> expected = {{"Point:", "Camp", ""},
                                            {"", "  0.0000", "1111.2000"},
                                            {"Point:", "Tower", ""},
                                            {"", "999.9790", "  0.0000"}};
  EXPECT_EQ(g.grid.rows[4], (MapGridRow{"", " 9.000000", "56.000000"}));
  EXPECT_EQ(elementRows(g), expected);
}

// Every reader takes LF as well as CR LF, blank lines and blanks around numbers.
TEST(GpsImport, AcceptedLayouts) {
  const struct {
    GpsFormat format;
    std::string text;
    // Counts the tower and reference rows too: 7 is those five, one heading and one point. The Map
    // Maker case has 4, because two tower rows are there even when the file names no tower.
    int rows;
  } cases[] = {
      {GpsFormat::Data, "\n9.0 56.0\n   9.01   56.0  \n\n", 8},
      {GpsFormat::Data, "longitude latitude\r\n9.0 56.0\r\nx\r\n", 7},  // no border without a point after it
      {GpsFormat::Data, "151.25 -33.5\r\n", 7},                         // south of the equator
      {GpsFormat::Pcx5,
       kPcx5Head + "T  N5600.00000 E00900.00000\nH  track\nH  again\nT  N5601.00000 E00900.00000\n", 9},
      {GpsFormat::Pcx5, kPcx5Head + "T  N5600.00000 E00900.00000\r\nH  LATITUDE ;track\r\n",
       7},  // no empty track
      {GpsFormat::Pcx5, "M  G WGS 84\nU  LAT LON DMS \nT  N560000.0 E0090000.0\n", 7},
      {GpsFormat::Pcx5, "M  G WGS 84\nU  LAT LON D\nT  N56.0 E9.0\nT  N56.01 E9.0\n", 8},
      {GpsFormat::Pcx5, "M  G WGS 84 121 +0.0\nU  LAT LON DM\nT  N5600.00000 E00900.00000\n",
       7},  // one blank on
      {GpsFormat::MapMaker, "\"Border:1\"\n  1 , 2 \n", 4},
      {GpsFormat::OziTrack, kOziTrackHead + "  2  \n56.0,9.0\n\n 56.01 , 9.0 , 0 \n", 8},
      {GpsFormat::OziWaypoints, kOziWptHead + "\n1,A,56.0,9.0\n2,B, 56.01 , 9.0 \n", 9},
      {GpsFormat::Nmea, "$GPRMC,1,A,5600.0000,N,00900.0000,E\n\n  $GPGLL,5600.5400,N,00900.0000,E,1,A*10  \n",
       8},
  };
  // The row count is enough to show that no line was lost and no empty element added. Two "H"
  // lines in a row, for example, open one border: 5 + 2 + 2 = 9 rows.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    const GpsImport g = imp(c.format, c.text);
    EXPECT_EQ(g.grid.rowCount(), c.rows);
  }
}

TEST(GpsImport, DamagedFilesAreRefusedNamingFileAndLine) {
  const struct {
    GpsFormat format;
    std::string text;
    std::string message;
  } cases[] = {
      {GpsFormat::Data, "", "T.GPS, line 1: the file holds no point; nothing was imported"},
      {GpsFormat::Data, "x\r\ny\r\n", "T.GPS, line 2: the file holds no point; nothing was imported"},
      {GpsFormat::Data, "9.0 56.0\r\n9.0 91.0\r\n",
       "T.GPS, line 2: latitude 91.000000, longitude 9.000000 lies beyond +-90 or +-180 degrees"},
      {GpsFormat::Data, "190.0 56.0\r\n",
       "T.GPS, line 1: latitude 56.000000, longitude 190.000000 lies beyond +-90 or +-180 degrees"},
      {GpsFormat::Data, "9.0 89.95\r\n",
       "T.GPS, line 1: the first point, at latitude 89.950000, longitude 9.000000, cannot be the map's "
       "reference "
       "(latitude -89.9 to 89.9, longitude -180 to 180)"},
      {GpsFormat::Pcx5, "U  LAT LON DM\r\nT  N5600.00000 E00900.00000\r\n",
       "T.GPS, line 2: no datum line \"M  G WGS 84\"; the file is no PCX5 file"},
      {GpsFormat::Pcx5, "M  G WGS 84\r\nT  N5600.00000 E00900.00000\r\n",
       "T.GPS, line 2: no position format line \"U  LAT LON \"; the file is no PCX5 file"},
      {GpsFormat::Pcx5, "M  G WGS 84\r\nU  LAT LON DM \r\nU  LAT LON UTM\r\n",
       "T.GPS, line 3: position format 'UTM' is none of D, DM and DMS"},
      {GpsFormat::Pcx5, "M  G WGS 84\r\nU  LAT LON  DM\r\nT  N5600.00000 E00900.00000\r\n",
       "T.GPS, line 2: position format ' DM' is none of D, DM and DMS"},
      {GpsFormat::Pcx5, "M  G WGS 84\r\nU  LAT LON DM\r\n",
       "T.GPS, line 2: the file holds no point; nothing was imported"},
      {GpsFormat::Pcx5, "M  G WGS 84\r\nU  LAT LON DM\r\nT  N5600.00000\r\n",
       "T.GPS, line 3: the track line is cut short"},
      {GpsFormat::Pcx5, "M  G WGS 84\r\nU  LAT LON DM\r\nW  Camp\r\n",
       "T.GPS, line 3: the waypoint line is cut short"},
      {GpsFormat::Pcx5, "M  G WGS 84\r\nU  LAT LON DM\r\nW  Camp   N5600.00000\r\n",
       "T.GPS, line 3: the waypoint line is cut short"},
      {GpsFormat::Pcx5, "M  G WGS 84\r\nU  LAT LON DM\r\nT  N56.00.0 E00900.00000\r\n",
       "T.GPS, line 3: '56.00.0' is not a position"},
      {GpsFormat::MapMaker, "",
       "T.GPS, line 1: the file holds no tower and no element; nothing was imported"},
      {GpsFormat::MapMaker, "\"ID\",x,y,z\r\n1.0,2.0\r\n",
       "T.GPS, line 2: a point before any element (\"Border:\", \"Point:\" ...)"},
      {GpsFormat::MapMaker, "\"Point:1\",x,2,\"P1\"\r\n",
       "T.GPS, line 1: the position 'x', '2' does not read as two numbers"},
      {GpsFormat::OziTrack, kOziTrackHead, "T.GPS, line 5: the file holds no point; nothing was imported"},
      {GpsFormat::OziTrack, kOziTrackHead + "many\r\n56.0,9.0\r\n",
       "T.GPS, line 6: 'many' is not a count of points"},
      {GpsFormat::OziTrack, kOziTrackHead + "2000000000\r\n",
       "T.GPS, line 6: the file holds no point; nothing was imported"},
      {GpsFormat::OziTrack, kOziTrackHead + "1\r\nx,9.0,1\r\n",
       "T.GPS, line 7: 'x' is not a position in degrees"},
      {GpsFormat::OziTrack, kOziTrackHead + "1\r\n56.0,9.0\r\n56.0,9.0\r\n",
       "T.GPS, line 8: the track point line is cut short"},
      {GpsFormat::OziTrack, kOziTrackHead + "1\r\n56.0,9.0\r\n56.0,9.0,one\r\n",
       "T.GPS, line 8: 'one' is not a segment flag"},
      {GpsFormat::OziWaypoints, kOziWptHead + "1,A,56.0\r\n",
       "T.GPS, line 5: the waypoint line is cut short"},
      {GpsFormat::OziWaypoints, kOziWptHead + "1,A,56.0,,\r\n",
       "T.GPS, line 5: '' is not a position in degrees"},
      {GpsFormat::Nmea, "$GPRMC,1,V,5600.0000,N,00900.0000,E\r\n",
       "T.GPS, line 1: the log holds no position fix; nothing was imported: of its 1 RMC or GLL sentence, 1 "
       "had no fix "
       "(status V)"},
      {GpsFormat::Nmea, "$GPRMC,1,A,56x0.0000,N,00900.0000,E\r\n",
       "T.GPS, line 1: '56x0.0000' is not a position"},
      {GpsFormat::Nmea, "\r\n",
       "T.GPS, line 1: the log holds no position fix; nothing was imported: it holds no NMEA sentence (a "
       "line starting "
       "with \"$\")"},
  };
  // The whole message is compared, so a change of wording in a reader must be made here as well.
  for (const auto& c : cases) EXPECT_EQ(refusal(c.format, c.text), c.message) << c.text;
}

// An import reads the file whole before the editor changes: a damaged file
// leaves grid, tower, reference and shared map as they were.
class GpsImportFile : public rangemaptest::RangeMapTest {};

// One grid serves all the cases, so each must leave it untouched for the next comparison to mean
// anything.
TEST_F(GpsImportFile, ADamagedFileChangesNothing) {
  MapGrid grid;
  orvane::loadRangeFile(rangemaptest::exampleMapPath(), grid);
  // A count other than 0 makes it visible if a failed import empties the map. It has to be set
  // before the state is recorded.
  Globals::MapCount = 3;
  const rangemaptest::MapState before(grid);
  const struct {
    GpsFormat format;
    std::string text;
  } cases[] = {
      // the last line is damaged: the points before it must not stay behind
      {GpsFormat::Data, "9.0 56.0\r\n9.01 56.0\r\n9.0 99.0\r\n"},
      {GpsFormat::Pcx5, "T  N5600.00000 E00900.00000\r\n"},          // no header
      {GpsFormat::Nmea, "$GPRMC,1,V,5600.0000,N,00900.0000,E\r\n"},  // no fix
      {GpsFormat::OziTrack, kOziTrackHead + "x\r\n56.0,9.0\r\n"},
      {GpsFormat::MapMaker, "\"Border:1\"\r\n1,2\r\n\"Point:2\",a,b,\"c\"\r\n"},
  };
  for (const auto& c : cases) {
    const std::string p = file("DAMAGED.GPS", c.text);
    EXPECT_THROW(orvane::importGpsFile(c.format, p, grid), orvane::FormatError) << c.text;
    // Compared after each case, so that a failure names the text that caused the change.
    rangemaptest::expectSame(before, grid, c.text);
  }
  // A file that cannot be opened or read is a FileError, apart from the FormatError for bad
  // contents. A folder given as the file counts as the first kind.
  EXPECT_THROW(orvane::importGpsFile(GpsFormat::Data, path("MISSING.DAT"), grid), orvane::FileError);
  EXPECT_THROW(orvane::importGpsFile(GpsFormat::Data, dir_.string(), grid), orvane::FileError);
  rangemaptest::expectSame(before, grid, "missing file and folder");
}

TEST_F(GpsImportFile, AFileReadWholeReplacesGridTowerAndReferenceAndEmptiesTheMap) {
  MapGrid grid;
  orvane::loadRangeFile(rangemaptest::exampleMapPath(), grid);
  Globals::MapCount = 3;
  // The result is the list of warnings, empty here. The single point gives 5 + 1 + 1 = 7 rows in
  // place of the example map's.
  EXPECT_TRUE(orvane::importGpsFile(GpsFormat::Data, file("A.DAT", "10.0 57.0\r\n"), grid).empty());
  EXPECT_EQ(grid.rowCount(), 7);
  EXPECT_EQ(Globals::MapCount, 0);
  EXPECT_EQ(Globals::TowerX, 0);
  EXPECT_EQ(Globals::TowerY, 0);
  EXPECT_TRUE(Globals::MapRef.Defined);
  EXPECT_EQ(Globals::MapRef.Latitude, 57);
  EXPECT_EQ(Globals::MapRef.Longitude, 10);

  // Map Maker: the reference goes, the tower position stays, and without a
  // tower line so do the tower rows.
  grid.rows[1] = {"", "5.0", "6.0"};
  // The tower is held twice, as text in row 1 and as a number in Globals, so both are set to see
  // that both survive. MapCount needs its 3 again because the import above set it to 0.
  Globals::TowerX = 5;
  Globals::MapCount = 3;
  orvane::importGpsFile(GpsFormat::MapMaker, file("A.LOC", "\"Border:1\"\r\n1,2\r\nEND,\"B\"\r\n"), grid);
  const std::vector<MapGridRow> expected = {
      {"Tower:", "", ""}, {"", "5.0", "6.0"}, {"Border:", "B", ""}, {"", "1", "2"}};
  EXPECT_EQ(grid.rows, expected);
  // The grid had five fixed rows from the import before. With the reference gone it must go back
  // to two, or the border's rows would count as fixed.
  EXPECT_EQ(grid.fixedRows, 2);
  EXPECT_FALSE(Globals::MapRef.Defined);
  EXPECT_EQ(Globals::TowerX, 5);
  EXPECT_EQ(Globals::MapCount, 0);
}
