// orvane-run --import-gps and --export-gps end to end, on the example range's
// outline as each import format writes it (data/maps/CLUBFIELD.*).
#include <gtest/gtest.h>

#include <cmath>

#include "mapeditor/core/rangefile.h"
#include "rangemaptest.h"
#include "testfiles.h"

namespace {

std::string mapFile(const std::string& name) { return std::string(ORVANE_SOURCE_DIR) + "/data/maps/" + name; }

// Runs the driver in dir_, so bare file names in the arguments are the ones that path() and file()
// refer to. run() returns the exit status and hands back both output streams.
class GpsRun : public rangemaptest::RangeMapTest {
 protected:
  int run(const std::string& args) { return testfiles::runDriver(dir_, args, out_, err_); }
  std::string out_;
  std::string err_;
};

}  // namespace

TEST_F(GpsRun, EachImportFormatGivesTheClubFieldOutline) {
  const struct {
    const char* format;
    const char* file;
    const char* element;  // the keyword of row 5
  } cases[] = {{"data", "CLUBFIELD.DAT", "Border:"},      {"pcx5", "CLUBFIELD.TRK", "Border:"},
               {"ozi-track", "CLUBFIELD.PLT", "Border:"}, {"ozi-waypoints", "CLUBFIELD.WPT", "Point:"},
               {"nmea", "CLUBFIELD.NMEA", "Border:"},     {"mapmaker", "CLUBFIELD.LOC", "Border:"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.format);
    // A failure has to stop the test here: OUT.RAN is reused for each format, and the checks below
    // could otherwise read the file left by the format before.
    ASSERT_EQ(run(std::string("--import-gps ") + c.format + " '" + mapFile(c.file) + "' OUT.RAN"), 0) << err_;
    EXPECT_EQ(err_, "");
    const orvane::RangeFileMap map = orvane::readRangeFile(path("OUT.RAN"));
    std::vector<std::pair<double, double>> points;
    // A coordinate row has an empty first cell. This takes in the tower and reference rows as well
    // as the outline, so the search below looks for the corners and does not count points.
    for (const auto& row : map.grid.rows)
      if (row[0].empty()) points.emplace_back(std::stod(row[1]), std::stod(row[2]));
    const bool mapMaker = std::string(c.format) == "mapmaker";
    EXPECT_EQ(map.reference.Defined, !mapMaker);
    // Tower and reference take five rows, so the first element is row 5. Map Maker gives no
    // reference, which leaves only the two tower rows before it.
    EXPECT_EQ(map.grid.rows[mapMaker ? 2 : 5][0], c.element);
    // The south-west corner first; the others 6500 m east and 6200 m north of it.
    const double x0 = mapMaker ? -2000 : 0;
    // For Map Maker the north-east corner, for example, is looked for at (4500, 3900) instead of
    // (6500, 6200).
    const double y0 = mapMaker ? -2300 : 0;
    const std::pair<double, double> corners[] = {{0, 0}, {6500, 0}, {6500, 6200}, {0, 6200}};
    size_t found = 0;
    for (const auto& [cx, cy] : corners)
      for (const auto& [x, y] : points)
        if (std::hypot(x - x0 - cx, y - y0 - cy) < 3) {
          // Leaving the loop at the first match counts a corner once, even if a closed outline
          // repeats its starting point.
          ++found;
          break;
        }
    EXPECT_EQ(found, 4u);
  }
}

TEST_F(GpsRun, ExportWritesEachFormatAndReadsBack) {
  const struct {
    const char* format;
    const char* firstLine;
  } cases[] = {{"pcx5", ""},
               {"ozi-track", "OziExplorer Track Point File Version 2.0"},
               {"ozi-waypoints", "OziExplorer Waypoint File Version 1.0"},
               {"mapmaker", "\"ID\",x,y,z"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.format);
    ASSERT_EQ(
        run(std::string("--export-gps ") + c.format + " '" + rangemaptest::exampleMapPath() + "' OUT.GPS"), 0)
        << err_;
    const std::string text = testfiles::readFile(path("OUT.GPS"));
    // A PCX5 export begins with a line end, so find gives 0 and the first line is empty.
    EXPECT_EQ(text.substr(0, text.find("\r\n")), c.firstLine);
    // Only the exit status is checked here, not what the imported map holds.
    ASSERT_EQ(run(std::string("--import-gps ") + c.format + " OUT.GPS BACK.RAN"), 0) << err_;
  }
}

TEST_F(GpsRun, ErrorsEndWithTheMessageAndExit1) {
  file("DAMAGED.PLT",
       "OziExplorer Track Point File Version 2.0\r\nWGS 84\r\nAltitude is in Feet\r\nReserved "
       "3\r\n0,2,255,x,0\r\n"
       "2000000000\r\n56.0,9.0\r\n56.0,x,0\r\n");
  EXPECT_EQ(run("--import-gps ozi-track DAMAGED.PLT OUT.RAN"), 1);
  EXPECT_NE(err_.find("DAMAGED.PLT, line 8: 'x' is not a position in degrees"), std::string::npos) << err_;
  EXPECT_FALSE(std::filesystem::exists(path("OUT.RAN")));

  file("NOREF.RAN", "ORVANE Range Definition File\r\nTower: \r\n0.0 0.0\r\nBorder: \r\n1 2\r\nEnd:\r\n");
  EXPECT_EQ(run("--export-gps pcx5 NOREF.RAN OUT.TRK"), 1);
  EXPECT_NE(err_.find("the map has no reference"), std::string::npos) << err_;
  EXPECT_FALSE(std::filesystem::exists(path("OUT.TRK")));
  // The same map exports to Map Maker, which needs no reference.
  EXPECT_EQ(run("--export-gps mapmaker NOREF.RAN OUT.LOC"), 0) << err_;

  EXPECT_EQ(run("--import-gps gpx NOREF.RAN OUT.RAN"), 1);
  EXPECT_NE(err_.find("unknown import format 'gpx'"), std::string::npos) << err_;
  EXPECT_EQ(run("--export-gps data NOREF.RAN OUT.DAT"), 1);
  EXPECT_NE(err_.find("unknown export format 'data'"), std::string::npos) << err_;
}

TEST_F(GpsRun, TheNmeaWarningGoesToStandardError) {
  // The first sentence carries a checksum that does not match and is skipped. The second has none
  // and is accepted, so the log still gives a fix and the run exits with 0.
  file("LOG.NMEA", "$GPRMC,1,A,5600.0000,N,00900.0000,E*00\r\n$GPRMC,1,A,5600.0000,N,00900.0000,E\r\n");
  ASSERT_EQ(run("--import-gps nmea LOG.NMEA OUT.RAN"), 0) << err_;
  EXPECT_EQ(err_, "warning: LOG.NMEA: 1 sentence was not whole and skipped, the first at line 1\n");
}
