/*
 * Checks the text that the map grid's GPS export gives in its four formats: PCX5, OziExplorer
 * track, OziExplorer waypoints and MapMaker. Most tests build a grid with gridWith, turn it into
 * text in memory and compare the lines after the fixed file header. PCX5 and the OziExplorer
 * formats convert map metres to degrees and so need a reference; MapMaker copies the cells as they
 * stand. The last test writes real files, to show what a refused export leaves on disk.
 */
#include "mapeditor/core/gpsexport.h"

#include <gtest/gtest.h>

#include <cmath>

#include "gpstestfiles.h"
#include "model/errors.h"
#include "rangemaptest.h"

using orvane::GpsExportFormat;
using orvane::MapGrid;
using orvane::MapGridRow;

namespace {

using gpstest::gridWith;
using gpstest::ref56n9e;

// Exports with the reference at 56 N 9 E. OUT stands where a file name would and turns up at the
// front of error messages.
std::string text(GpsExportFormat f, const MapGrid& g) {
  return orvane::gpsExportText(f, g, ref56n9e(), "OUT");
}

// The lines after the first `skip` (CR LF each).
std::vector<std::string> linesAfter(const std::string& t, size_t skip) {
  std::vector<std::string> lines;
  size_t start = 0;
  // Each round moves start past one CR LF, so after the loop start equals the text's size only if
  // nothing follows the last line end.
  for (size_t e; (e = t.find("\r\n", start)) != std::string::npos; start = e + 2)
    lines.push_back(t.substr(start, e - start));
  EXPECT_EQ(start, t.size()) << "every line ends in CR LF";
  // skip is held to the number of lines, so a text shorter than its expected header gives an empty
  // list instead of an iterator past the end.
  return {lines.begin() + static_cast<long>(std::min(skip, lines.size())), lines.end()};
}

// In PCX5 an empty line and then this header open a track, so the expected lists below show the
// two together.
const std::string kTrackHeader = "H  LATITUDE    LONGITUDE    DATE      TIME     ALT    ;track";
const std::string kWaypointHeader =
    "H  IDNT   LATITUDE    LONGITUDE    DATE      TIME     ALT   DESCRIPTION                              "
    "PROXIMITY     "
    "SYMBOL ;waypts";

}  // namespace

// Latitude has two digits of degrees and longitude three, both with minutes to five decimals. The
// sign becomes the letter, which matters at -0.5: its whole degrees are 0, yet the text must begin
// with S.
TEST(GpsExport, Pcx5DegreeTextsRoundAndCarry) {
  const struct {
    double degrees;
    bool latitude;
    const char* text;
  } cases[] = {
      {56.5, true, "N5630.00000"},
      {-9.25, false, "W00915.00000"},
      {56 + 9.999996 / 60, true, "N5610.00000"},   // rounded before the leading zero is chosen
      {56 + 59.999996 / 60, true, "N5700.00000"},  // 60 minutes carry into the degrees
      {9 + 59.999996 / 60, false, "E01000.00000"},
      {-0.5, true, "S0030.00000"},
      {179.5, false, "E17930.00000"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(c.latitude ? orvane::pcx5Latitude(c.degrees) : orvane::pcx5Longitude(c.degrees), c.text)
        << c.degrees;
}

// 1000 m east at 56 N is 0.96560 minutes of longitude, and 0.96560 / 60 = 0.016093 degrees, so the
// PCX5 and OziExplorer lines give the same place. The waypoint file holds only the tower, because
// a border gives no waypoints.
TEST(GpsExport, WorkedLinesForAPoint1000mEast) {
  const MapGrid g = gridWith({{"Border:", "Edge", ""}, {"", "1000", "0"}});
  EXPECT_EQ(
      linesAfter(text(GpsExportFormat::Pcx5, g), 10),
      (std::vector<std::string>{"", kTrackHeader, "T  N5600.00000 E00900.96560 15-NOV-98 08:30:20 -9999"}));
  EXPECT_EQ(linesAfter(text(GpsExportFormat::OziTrack, g), 5),
            (std::vector<std::string>{"1", " 56.000000,    9.016093,1,-777"}));
  EXPECT_EQ(linesAfter(text(GpsExportFormat::OziWaypoints, g), 4),
            (std::vector<std::string>{
                "   1,Tower, 56.000000,    9.000000,, 0, 1, 4,         0,,Created by Orvane"}));
}

TEST(GpsExport, TheWholePcx5File) {
  // Both elements lie at (0, 0), so their coordinates are those of the reference and the text
  // depends on layout alone. A line element and a point together bring out both kinds of section.
  const MapGrid g = gridWith({{"Border:", "", ""}, {"", "0", "0"}, {"Point:", "Camp", ""}, {"", "0", "0"}});
  EXPECT_EQ(text(GpsExportFormat::Pcx5, g),
            "\r\nH  SOFTWARE NAME & VERSION\r\nI  PCX5 2.09 Created by ORVANE\r\n\r\n"
            "H  R DATUM                IDX DA            DF            DX            DY            DZ\r\n"
            "M  G WGS 84               121 +0.000000e+00 +0.000000e+00 +0.000000e+00 +0.000000e+00 "
            "+0.000000e+00\r\n"
            "\r\nH  COORDINATE SYSTEM\r\nU  LAT LON DM\r\n\r\n"
            "\r\n" +
                kTrackHeader +
                "\r\n"
                "T  N5600.00000 E00900.00000 15-NOV-98 08:30:20 -9999\r\n"
                "\r\n" +
                kWaypointHeader +
                "\r\n"
                "W  Camp   N5600.00000 E00900.00000 24-DEC-98 10:04:10 -9999 24-DEC-98 10:04                 "
                "         "
                "0.00000e+00       18\r\n");
}

// What each writer makes of rows the Part's writers got wrong.
TEST(GpsExport, RowsThatAreNoPoints) {
  const MapGrid g = gridWith({{"", "0", "0"},  // before any element
                              {"Border:", "", ""},
                              {"", "", ""},      // empty
                              {"", "abc", "1"},  // mistyped
                              {"", "0", "1000"},
                              {"Point:", "Lone", ""},  // no rows
                              {"Road:", "", ""},
                              {"", "1000", "0"}});
  // The row before any element opens a track of its own. The border's unreadable rows give no T
  // line but leave one header without points: four headers stand here for three points. Lone has
  // no rows and gets no waypoint header.
  EXPECT_EQ(linesAfter(text(GpsExportFormat::Pcx5, g), 10),
            (std::vector<std::string>{
                "", kTrackHeader, "T  N5600.00000 E00900.00000 15-NOV-98 08:30:20 -9999", "", kTrackHeader,
                "", kTrackHeader, "T  N5600.53996 E00900.00000 15-NOV-98 08:30:20 -9999", "", kTrackHeader,
                "T  N5600.00000 E00900.96560 15-NOV-98 08:30:20 -9999"}));
  // The 3 counts the points written, not the grid's rows. The 1 after the longitude starts a new
  // segment; the border's first readable point carries it although two rows before it were passed
  // over.
  EXPECT_EQ(linesAfter(text(GpsExportFormat::OziTrack, g), 5),
            (std::vector<std::string>{"3", " 56.000000,    9.000000,1,-777", " 56.008999,    9.000000,1,-777",
                                      " 56.000000,    9.016093,1,-777"}));
  EXPECT_EQ(linesAfter(text(GpsExportFormat::OziWaypoints, g), 4).size(), 1u);  // the tower alone
  // MapMaker drops the empty row but copies the mistyped one. The row before any element is
  // written as Border 1, which makes the real border 2; Lone has no rows and takes no number, so
  // the road is 3.
  EXPECT_EQ(linesAfter(text(GpsExportFormat::MapMaker, g), 2),
            (std::vector<std::string>{"\"Border:1\"", "0,0", "END,\"\"", "\"Border:2\"", "abc,1", "0,1000",
                                      "END,\"\"", "\"Road:3\"", "1000,0", "END,\"\""}));
}

// Nothing of one export reaches the next: after a file ending in waypoints,
// a point right after the reference block still opens a track.
TEST(GpsExport, EachPcx5ExportStartsAfresh) {
  text(GpsExportFormat::Pcx5, gridWith({{"Point:", "Camp", ""}, {"", "0", "0"}}));
  EXPECT_EQ(
      linesAfter(text(GpsExportFormat::Pcx5, gridWith({{"", "0", "0"}})), 10),
      (std::vector<std::string>{"", kTrackHeader, "T  N5600.00000 E00900.00000 15-NOV-98 08:30:20 -9999"}));
}

TEST(GpsExport, MapMakerCampAsElementThree) {
  MapGrid g;
  g.rows = {{"Tower:", "", ""},      {"", "250.0000", "-150.0000"},
            {"Border:", "Edge", ""}, {"", "1", "2"},
            {"Road:", "Lane", ""},   {"", "3", "4"},
            {"Point:", "Camp", ""},  {"", "5.5", "6.5"},
            {"", "7", "8"}};
  // The tower is element 0. A line element has its name after END, while a point has its name and
  // number on every row and its ID on the first only. Cells are copied as text: 250.0000 keeps its
  // zeros and 5.5 gets none.
  EXPECT_EQ(orvane::gpsExportText(GpsExportFormat::MapMaker, g, TMapRef{}, "OUT"),
            "\"ID\",x,y,z\r\n\"Tower:0\",250.0000,-150.0000,\"Tower:0\"\r\n"
            "\"Border:1\"\r\n1,2\r\nEND,\"Edge\"\r\n\"Road:2\"\r\n3,4\r\nEND,\"Lane\"\r\n"
            "\"Point:3\",5.5,6.5,\"Camp3\"\r\n7,8,\"Camp3\"\r\n");
  // A grid without elements still ends in an END line with an empty name.
  EXPECT_EQ(orvane::gpsExportText(GpsExportFormat::MapMaker, orvane::newMapGrid(), TMapRef{}, "OUT"),
            "\"ID\",x,y,z\r\n\"Tower:0\",0.0,0.0,\"Tower:0\"\r\nEND,\"\"\r\n");
}

TEST(GpsExport, NamesLoseCommasAndQuotes) {
  const MapGrid g = gridWith({{"Point:", "Camp, \"north\"", ""}, {"", "0", "0"}});
  // Skipping 5 lines passes the tower as well. A comma would split the field, so it becomes a
  // space, which gives two spaces after Camp; the quotes stay.
  EXPECT_EQ(linesAfter(text(GpsExportFormat::OziWaypoints, g), 5),
            (std::vector<std::string>{
                "   2,Camp  \"north\", 56.000000,    9.000000,, 0, 1, 4,         0,,Created by Orvane"}));
  // Here the quotes enclose the field, so they too become spaces: comma, space and quote give
  // three spaces before north, and the closing quote gives the one before the 1.
  EXPECT_EQ(linesAfter(text(GpsExportFormat::MapMaker, g), 2),
            (std::vector<std::string>{"\"Point:1\",0,0,\"Camp   north 1\""}));
}

TEST(GpsExport, APointThreeRowsLong) {
  const MapGrid g = gridWith({{"Point:", "Camp", ""}, {"", "0", "0"}, {"", "0", "1000"}, {"", "0", "2000"}});
  // The waypoint file has the tower and a single line for the point, whatever its number of rows;
  // PCX5 and MapMaker write all three rows.
  EXPECT_EQ(linesAfter(text(GpsExportFormat::OziWaypoints, g), 4).size(), 2u);
  EXPECT_EQ(linesAfter(text(GpsExportFormat::Pcx5, g), 12).size(), 3u);
  EXPECT_EQ(linesAfter(text(GpsExportFormat::MapMaker, g), 2),
            (std::vector<std::string>{"\"Point:1\",0,0,\"Camp1\"", "0,1000,\"Camp1\"", "0,2000,\"Camp1\""}));
}

TEST(GpsExport, ARowBeyondTheGlobeIsRefusedNamingIt) {
  // The message counts rows from 1 and includes the five that gridWith puts in front: the border
  // is row 6, its first point 7 and the far one 8. 1000 m north is 0.008999 degrees, so at that
  // scale 1e9 m is about 9000.
  const MapGrid g = gridWith({{"Border:", "", ""}, {"", "0", "0"}, {"", "0", "1e9"}});
  for (GpsExportFormat f : {GpsExportFormat::Pcx5, GpsExportFormat::OziTrack}) {
    try {
      text(f, g);
      ADD_FAILURE() << "not refused";
    } catch (const orvane::OrvaneError& e) {
      EXPECT_STREQ(
          e.what(),
          "OUT: row 8 of the map (0 1e9) lies beyond latitude +-90 or longitude +-180 degrees; nothing "
          "was exported");
    }
  }
  EXPECT_THROW(text(GpsExportFormat::OziWaypoints, gridWith({{"Point:", "P", ""}, {"", "1e9", "0"}})),
               orvane::OrvaneError);
  EXPECT_NO_THROW(text(GpsExportFormat::MapMaker, g));  // map metres as they stand
}

TEST(GpsExport, WithoutAReferenceOnlyMapMaker) {
  // The grid has no elements to convert, so the refusal comes from the undefined reference alone.
  const MapGrid g = orvane::newMapGrid();
  for (GpsExportFormat f : {GpsExportFormat::Pcx5, GpsExportFormat::OziTrack, GpsExportFormat::OziWaypoints})
    EXPECT_THROW(orvane::gpsExportText(f, g, TMapRef{}, "OUT"), orvane::OrvaneError);
  EXPECT_FALSE(orvane::exportNeedsReference(GpsExportFormat::MapMaker));
}

class GpsExportFile : public rangemaptest::RangeMapTest {};

// The text is built whole before the file is touched: a refused grid leaves
// the old file as it was.
TEST_F(GpsExportFile, ARefusedGridLeavesTheOldFile) {
  const std::string p = file("OLD.PLT", "old text\r\n");
  const MapGrid bad = gridWith({{"Border:", "", ""}, {"", "0", "0"}, {"", "0", "1e9"}});
  EXPECT_THROW(orvane::exportGpsFile(GpsExportFormat::OziTrack, bad, ref56n9e(), p), orvane::OrvaneError);
  EXPECT_EQ(testfiles::readFile(p), "old text\r\n");
  // The same path with a good grid: the new text replaces the old file whole.
  orvane::exportGpsFile(GpsExportFormat::OziTrack, gridWith({{"Border:", "", ""}, {"", "0", "0"}}),
                        ref56n9e(), p);
  EXPECT_EQ(testfiles::readFile(p).substr(0, 40), "OziExplorer Track Point File Version 2.0");
  // One entry in the folder means that neither the refused nor the finished export left a second
  // file beside OLD.PLT.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir_), std::filesystem::directory_iterator()),
            1);
}
