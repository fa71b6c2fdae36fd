// GPS and range files as users bring them: a byte-order mark in front, blank
// lines between a data file's segments, tabs between numbers, names in the
// Windows code page, a log without a fix, and a track longer than a map holds.
#include <gtest/gtest.h>

#include <cmath>

#include "gpstestfiles.h"
#include "mapeditor/core/compassmapfile.h"
#include "mapeditor/core/gpsexport.h"
#include "mapeditor/core/gpsimport.h"
#include "mapeditor/core/rangeappend.h"
#include "mapeditor/core/rangefile.h"
#include "mapeditor/core/updatemap.h"
#include "mapeditor/core/windows1252.h"
#include "model/errors.h"
#include "model/textreader.h"
#include "rangemaptest.h"

using orvane::GpsExportFormat;
using orvane::GpsFormat;
using orvane::GpsImport;
using orvane::MapGrid;
using orvane::MapGridRow;

namespace {

const std::string kBom = "\xEF\xBB\xBF";

class GpsUserFiles : public rangemaptest::RangeMapTest {};

using gpstest::gridWith;
using gpstest::imp;
using gpstest::ref56n9e;
using gpstest::refusal;

// The rows from row 5 on, as "keyword|name" and "x y".
std::vector<std::string> elements(const MapGrid& g) {
  std::vector<std::string> out;
  for (size_t r = 5; r < g.rows.size(); ++r)
    out.push_back(g.rows[r][0].empty() ? g.rows[r][1] + " " + g.rows[r][2]
                                       : g.rows[r][0] + "|" + g.rows[r][1]);
  return out;
}

std::string exported(GpsExportFormat f, const MapGrid& g) {
  return orvane::gpsExportText(f, g, ref56n9e(), "OUT");
}

}  // namespace

TEST_F(GpsUserFiles, AByteOrderMarkIsPassedOverByEveryReader) {
  // The first fix stays the reference: 56.000000, not the second's 56.001670.
  const std::string nmea =
      file("BOM.NMEA", kBom +
                           "$GPRMC,100000,A,5600.0000,N,00900.0000,E,0.0,0.0,010524,,\r\n"
                           "$GPRMC,100010,A,5600.1002,N,00900.0000,E,0.0,0.0,010524,,\r\n");
  const GpsImport g = orvane::readGpsFile(GpsFormat::Nmea, nmea);
  EXPECT_EQ(g.reference.Latitude, 56.0);
  EXPECT_EQ(g.grid.rows[4], (MapGridRow{"", " 9.000000", "56.000000"}));
  EXPECT_EQ(g.grid.rowCount(), 8);

  const struct {
    GpsFormat format;
    std::string text;
  } gps[] = {
      {GpsFormat::Data, "9.0 56.0\r\n9.01 56.0\r\n"},
      {GpsFormat::OziWaypoints,
       "OziExplorer Waypoint File Version 1.0\r\nWGS 84\r\nReserved 2\r\nReserved 3\r\n"
       "1,Camp,56.0,9.0\r\n"},
      {GpsFormat::MapMaker, "\"Tower:0\",5,6,\"Tower:0\"\r\n"},
  };
  for (const auto& c : gps) {
    SCOPED_TRACE(c.text);
    const GpsImport plain = orvane::readGpsFile(c.format, file("PLAIN.GPS", c.text));
    const GpsImport marked = orvane::readGpsFile(c.format, file("MARKED.GPS", kBom + c.text));
    EXPECT_EQ(marked.grid.rows, plain.grid.rows);
  }

  // A range file whose first line is "Tower:" reads as without the mark, in
  // the editor, the compass plot and Append.
  const std::string ran =
      kBom + "Tower: \r\n10 20\r\nReference: \r\n0 0\r\n9.0 56.0\r\nBorder: edge\r\n110 60\r\nEnd:\r\n";
  const orvane::RangeFileMap map = orvane::readRangeFile(file("BOM.RAN", ran));
  EXPECT_EQ(map.towerX, 10);
  EXPECT_EQ(map.towerY, 20);
  EXPECT_TRUE(map.reference.Defined);
  const orvane::LoadedMap compass = orvane::readCompassMapText(ran, "BOM.RAN");
  EXPECT_EQ(compass.towerX, 10);
  EXPECT_EQ(compass.count, 3);
  EXPECT_EQ(orvane::readAppendRows(path("BOM.RAN"), ref56n9e()).size(), 2u);

  // The program's other files read through the same reader.
  orvane::TextReader numbers(kBom + "12.5 7\r\n", "N.TXT");
  EXPECT_EQ(numbers.readReal(), 12.5);
  orvane::TextReader lines(kBom + "Balloon Settings:\r\n", "B.OBS");
  EXPECT_EQ(lines.readLine(), "Balloon Settings:");
  // Only at the very start: a mark inside a file is text like any other.
  orvane::TextReader inside("1\r\n" + kBom + "2\r\n", "M.TXT");
  EXPECT_EQ(inside.readReal(), 1);
  EXPECT_THROW(inside.readReal(), orvane::FormatError);
}

TEST(GpsUserFilesData, ARunOfLinesWithoutTwoNumbersStartsOneBorder) {
  const std::string a = "9.0 56.0\r\n";
  const std::string b = "9.01 56.0\r\n";
  const struct {
    const char* what;
    std::string text;
    std::vector<std::string> rows;
  } cases[] = {
      {"a blank line parts two segments",
       a + "\r\n" + b,
       {"Border:|", "  0.0000   0.0000", "Border:|", "621.3752   0.0000"}},
      {"blank lines and words, one border",
       a + "\r\n  \r\nsegment 2\r\n\r\n" + b,
       {"Border:|", "  0.0000   0.0000", "Border:|", "621.3752   0.0000"}},
      {"none before the first point or after the last",
       "\r\nheader\r\n\r\n" + a + b + "\r\n\r\n",
       {"Border:|", "  0.0000   0.0000", "621.3752   0.0000"}},
      {"a line end alone (LF)",
       "9.0 56.0\n\n9.01 56.0\n",
       {"Border:|", "  0.0000   0.0000", "Border:|", "621.3752   0.0000"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(elements(imp(GpsFormat::Data, c.text).grid), c.rows);
  }
}

TEST_F(GpsUserFiles, TabsPartTheNumbersOfEveryRangeFileRow) {
  const std::string ran =
      "ORVANE Range Definition File\r\nTower: \r\n100\t50\r\nReference:\t\r\n0.0\t0.0\r\n9.0\t56.0\r\n"
      "Border:\tedge\r\n110.0\t60.0\r\n\t120.0 \t 70.0\t\r\n\t\r\nEnd:\r\n";
  const orvane::RangeFileMap map = orvane::readRangeFile(file("TABS.RAN", ran));
  ASSERT_TRUE(map.reference.Defined);
  EXPECT_EQ(map.reference.Longitude, 9);
  EXPECT_EQ(map.reference.Latitude, 56);
  const std::vector<MapGridRow> expected = {
      {"Tower:", "", ""},           {"", "100.0000", " 50.0000"},   {"Reference:", "", ""},
      {"", "  0.0000", "  0.0000"}, {"", " 9.000000", "56.000000"}, {"Border:", "edge", ""},
      {"", "110.0000", " 60.0000"}, {"", "120.0000", " 70.0000"}};
  EXPECT_EQ(map.grid.rows, expected);  // a line of a tab alone is blank, as one of blanks
  // Save writes blanks, as always.
  EXPECT_EQ(
      orvane::rangeFileText(map.grid, "TABS.RAN"),
      "ORVANE Range Definition File\r\nTower: \r\n100.0000  50.0000\r\nReference: \r\n  0.0000   0.0000\r\n"
      " 9.000000 56.000000\r\nBorder: edge\r\n110.0000  60.0000\r\n120.0000  70.0000\r\nEnd:\r\n");

  // The compass plot's own reader: the points 10, 10 and 20, 20 from the tower.
  const orvane::LoadedMap compass = orvane::readCompassMapText(ran, "TABS.RAN");
  ASSERT_EQ(compass.count, 4);
  EXPECT_EQ(compass.map->X[2], 10);
  EXPECT_EQ(compass.map->Y[2], 10);
  EXPECT_EQ(compass.map->X[3], 20);
  EXPECT_EQ(compass.map->Y[3], 20);
  // Append places the points through the tab-separated reference.
  const std::vector<MapGridRow> appended = orvane::readAppendRows(path("TABS.RAN"), ref56n9e());
  ASSERT_EQ(appended.size(), 3u);
  EXPECT_NEAR(std::stod(appended[1][1]), 110, 0.001);
  EXPECT_NEAR(std::stod(appended[1][2]), 60, 0.001);
}

TEST(GpsUserFilesNames, Windows1252BothWays) {
  const struct {
    std::string utf8;
    std::string windows;
  } cases[] = {
      {"Camp", "Camp"},
      {"B\xC3\xA5"
       "debro",
       "B\xE5"
       "debro"},                                                         // å
      {"Z\xC3\xBCrich \xE2\x82\xAC", "Z\xFCrich \x80"},                  // ü and the euro sign
      {"\xC5\x92uvre \xE2\x80\x9Cx\xE2\x80\x9D", "\x8Cuvre \x93x\x94"},  // Œ and quotes of 0x80 to 0x9F
      {"\xC2\xA0\xC3\xBF", "\xA0\xFF"},                                  // the ends of Latin-1's upper half
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.utf8);
    EXPECT_EQ(orvane::toWindows1252(c.utf8), c.windows);
    EXPECT_EQ(orvane::nameFromWindowsFile(c.windows), c.utf8);
  }
  // Characters without a windows-1252 form become "?", one each.
  EXPECT_EQ(orvane::toWindows1252("\xE6\x97\xA5\xE6\x9C\xAC-\xF0\x9F\x9A\x80"), "?\?-?");
  // Bytes that are no UTF-8 (a Latin-1 range file's names) go out as they are.
  EXPECT_EQ(orvane::toWindows1252("S\xF8"), "S\xF8");
  // The bytes windows-1252 leaves free come back as they went.
  EXPECT_EQ(orvane::toWindows1252(orvane::nameFromWindowsFile("a\x81\x8D\x8F\x90\x9D")),
            "a\x81\x8D\x8F\x90\x9D");
  // Malformed UTF-8 is read as windows-1252: overlong, a surrogate, a cut sequence.
  for (const std::string bad : {"\xC0\xAF", "\xED\xA0\x80", "T\xC3\xA5rn\xC3"})
    EXPECT_FALSE(orvane::isValidUtf8(bad));
  EXPECT_EQ(orvane::nameFromWindowsFile("T\xC3\xA5rn\xC3"), "T\xC3\x83\xC2\xA5rn\xC3\x83");
}

TEST(GpsUserFilesNames, Pcx5KeepsSixCharactersInTheWindowsCodePage) {
  const struct {
    std::string name;
    std::string written;  // the six characters after "W  "
  } cases[] = {
      {"T\xC3\xA5rn\xC3\xB8y", "T\xE5rn\xF8y"},
      {"T\xC3\xA5rn\xC3\xB8ya fyr", "T\xE5rn\xF8y"},
      {"\xC3\x86\xC3\x98", "\xC6\xD8    "},
      {"Camp", "Camp  "},
      {"S\xF8ndervig", "S\xF8nder"},  // Latin-1 bytes from a range file, six of them
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string text =
        exported(GpsExportFormat::Pcx5, gridWith({{"Point:", c.name, ""}, {"", "1000", "0"}}));
    const size_t w = text.find("\r\nW  ");
    ASSERT_NE(w, std::string::npos);
    EXPECT_EQ(text.substr(w + 5, 7), c.written + " ");
  }
  // And back: the name in UTF-8, cut at the sixth character.
  const std::string text =
      exported(GpsExportFormat::Pcx5, gridWith({{"Point:", "T\xC3\xA5rn\xC3\xB8ya", ""}, {"", "1000", "0"}}));
  EXPECT_EQ(imp(GpsFormat::Pcx5, text).grid.rows[5], (MapGridRow{"Point:", "T\xC3\xA5rn\xC3\xB8y", ""}));
}

TEST(GpsUserFilesNames, OziExplorerAndMapMakerNamesInTheWindowsCodePage) {
  const MapGrid g = gridWith({{"Point:",
                               "B\xC3\xA5"
                               "debro",
                               ""},
                              {"", "1000", "0"},
                              {"Border:", "\xC3\x98st", ""},
                              {"", "0", "10"},
                              {"Point:", "\xE2\x82\xAC\xE6\x97\xA5", ""},
                              {"", "0", "20"}});
  const std::string wpt = exported(GpsExportFormat::OziWaypoints, g);
  EXPECT_NE(wpt.find("   2,B\xE5"
                     "debro, 56.000000,"),
            std::string::npos)
      << wpt;
  EXPECT_NE(wpt.find("   3,\x80?, 56.000"), std::string::npos) << wpt;
  const std::string loc = exported(GpsExportFormat::MapMaker, g);
  EXPECT_NE(loc.find("\"Point:1\",1000,0,\"B\xE5"
                     "debro1\"\r\n"),
            std::string::npos)
      << loc;
  EXPECT_NE(loc.find("END,\"\xD8st\"\r\n"), std::string::npos) << loc;
  EXPECT_NE(loc.find("\"Point:3\",0,20,\"\x80?3\"\r\n"), std::string::npos) << loc;

  // Read back as UTF-8; a file in UTF-8 (as this program wrote before) stays.
  const GpsImport w = imp(GpsFormat::OziWaypoints, wpt);
  EXPECT_EQ(w.grid.rows[5], (MapGridRow{"Point:",
                                        "B\xC3\xA5"
                                        "debro",
                                        ""}));
  EXPECT_EQ(w.grid.rows[7], (MapGridRow{"Point:", "\xE2\x82\xAC?", ""}));
  const GpsImport utf8 = imp(GpsFormat::OziWaypoints,
                             "OziExplorer Waypoint File Version 1.0\r\nWGS 84\r\nReserved 2\r\nReserved 3\r\n"
                             "1,B\xC3\xA5"
                             "debro,56.0,9.0\r\n");
  EXPECT_EQ(utf8.grid.rows[5], (MapGridRow{"Point:",
                                           "B\xC3\xA5"
                                           "debro",
                                           ""}));
  const GpsImport m = imp(GpsFormat::MapMaker, loc);
  EXPECT_EQ(m.grid.rows[2], (MapGridRow{"Point:",
                                        "B\xC3\xA5"
                                        "debro",
                                        ""}));
  EXPECT_EQ(m.grid.rows[4], (MapGridRow{"Border:", "\xC3\x98st", ""}));

  // Range files keep the names' bytes, whatever they are.
  const std::string ran = orvane::rangeFileText(g, "R.RAN");
  EXPECT_NE(ran.find("Point: B\xC3\xA5"
                     "debro\r\n"),
            std::string::npos);
}

TEST(GpsUserFilesNmea, ALogWithoutAFixSaysWhatItHeld) {
  const std::string v = "$GPRMC,100000.000,V,5600.000,N,00900.000,E,0.00,0.00,010524,,*1D\r\n";
  const std::string gga = "$GPGGA,100000.000,5600.000,N,00900.000,E,0,00,0.0,0.000,M,0.0,M,,*66\r\n";
  const struct {
    const char* what;
    std::string text;
    std::string message;
  } cases[] = {
      {"gpsbabel's default output", v + gga + v + gga,
       "T.GPS, line 4: the log holds no position fix; nothing was imported: of its 2 RMC and GLL sentences, "
       "2 had no "
       "fix (status V); 2 GGA sentences are not read (only RMC and GLL give positions)"},
      {"each kind of skip",
       v + "$GPGLL,5600.000,N,00900.000,E,100000,V\r\n$GPRMC,1,A,5600.0,N,00900.0,E*00\r\n"
           "$GPRMC,1,A,5600.0\r\n$GPGSA,A,3\r\n",
       "T.GPS, line 5: the log holds no position fix; nothing was imported: of its 4 RMC and GLL sentences, "
       "2 had no "
       "fix (status V), 1 a bad checksum and 1 was cut short; 1 sentence of another type is not read (only "
       "RMC and "
       "GLL give positions)"},
      {"GGA alone", gga + "$GPGSV,1,1,00*79\r\n$GPWPL,5600.000,N,00900.000,E,CAMP\r\n",
       "T.GPS, line 3: the log holds no position fix; nothing was imported: it holds no RMC or GLL sentence, "
       "the "
       "sentences that give positions; 1 GGA sentence and 2 other sentences are not read (only RMC and GLL "
       "give "
       "positions)"},
      {"no sentence at all", "9.0 56.0\r\n",
       "T.GPS, line 1: the log holds no position fix; nothing was imported: it holds no NMEA sentence (a "
       "line "
       "starting with \"$\")"},
      {"an empty file", "",
       "T.GPS, line 1: the log holds no position fix; nothing was imported: it holds no NMEA sentence (a "
       "line "
       "starting with \"$\")"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(refusal(GpsFormat::Nmea, c.text), c.message);
  }
  // A log with a fix among them imports as before, without a word on status V.
  const GpsImport g = imp(GpsFormat::Nmea, v + "$GPRMC,1,A,5600.0,N,00900.0,E,0,0,010524,,\r\n" + gga);
  EXPECT_EQ(g.grid.rowCount(), 7);
  EXPECT_TRUE(g.warnings.empty());
}

TEST_F(GpsUserFiles, ATrackLongerThanAMapHoldsIsToldAtTheImport) {
  // The tower and the reference's two entries, then a border of n points.
  const auto track = [](int n) {
    std::string text;
    for (int i = 0; i < n; ++i) text += "9.0 " + std::to_string(56.0 + i * 1e-5) + "\r\n";
    return text;
  };
  MapGrid grid = orvane::newMapGrid();
  std::vector<std::string> warnings =
      orvane::importGpsFile(GpsFormat::Data, file("LONG.DAT", track(11000)), grid);
  ASSERT_EQ(warnings.size(), 1u);
  EXPECT_EQ(warnings[0],
            path("LONG.DAT") +
                ": this import will not fit in a map: row 11006 is one point too many: a map holds at "
                "most 11001 points. The import stands; Update Map refuses it until rows are taken out");
  // The import stands, and Update Map says the same.
  EXPECT_EQ(grid.rowCount(), 11006);
  EXPECT_EQ(Globals::MapRef.Latitude, 56.0);
  try {
    orvane::updateMap(grid);
    ADD_FAILURE() << "Update Map took the grid";
  } catch (const orvane::OrvaneError& e) {
    EXPECT_EQ(std::string(e.what()),
              "Update Map: row 11006 is one point too many: a map holds at most 11001 points; the map was "
              "not changed");
  }
  // One point fewer fits: no word.
  grid = orvane::newMapGrid();
  warnings = orvane::importGpsFile(GpsFormat::Data, file("FITS.DAT", track(10999)), grid);
  EXPECT_TRUE(warnings.empty());
  EXPECT_EQ(orvane::updateMap(grid), 11001);

  // Names count too: 256 waypoints are one element name too many.
  std::string wpt = "OziExplorer Waypoint File Version 1.0\r\nWGS 84\r\nReserved 2\r\nReserved 3\r\n";
  for (int i = 0; i < 256; ++i) wpt += std::to_string(i + 1) + ",P" + std::to_string(i) + ",56.0,9.0\r\n";
  grid = orvane::newMapGrid();
  warnings = orvane::importGpsFile(GpsFormat::OziWaypoints, file("MANY.WPT", wpt), grid);
  ASSERT_EQ(warnings.size(), 1u);
  EXPECT_NE(warnings[0].find("row 516 is element 256: a map holds at most 255 named elements"),
            std::string::npos)
      << warnings[0];
}
