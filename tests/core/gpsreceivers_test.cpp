// GPS files laid out as current receivers and map programs write them: GN and
// other talkers' NMEA sentences, PCX5 decimal degrees "DEG" and the WGS 84
// datum line's other spellings; and the export of a point without rows.
#include <gtest/gtest.h>

#include "mapeditor/core/gpsexport.h"
#include "mapeditor/core/gpsimport.h"
#include "model/errors.h"
#include "rangemaptest.h"
#include "testfiles.h"

namespace {

std::string receiverFile(const std::string& name) {
  return std::string(ORVANE_FIXTURE_DIR) + "/gps-receivers/" + name;
}

class GpsReceivers : public rangemaptest::RangeMapTest {
 protected:
  int run(const std::string& args) { return testfiles::runDriver(dir_, args, out_, err_); }
  std::string out_;
  std::string err_;
};

// The range file's lines from the reference's degrees on, "|" between them.
std::string pointsOf(const std::string& ranText) {
  std::string out;
  size_t start = 0;
  int line = 0;
  for (size_t e; (e = ranText.find("\r\n", start)) != std::string::npos; start = e + 2)
    if (++line >= 6) out += ranText.substr(start, e - start) + "|";
  return out;
}

}  // namespace

TEST_F(GpsReceivers, TodaysFilesImportThroughOrvaneRun) {
  const std::string reference = " 9.000000 56.000000|Border: |  0.0000   0.0000|";
  const struct {
    const char* file;
    const char* format;
    std::string points;  // "" when refused
    std::string err;
  } cases[] = {
      // GN sentences of a multi-system receiver; its GSA, GSV, VTG and GGA pass by
      {"MULTISYSTEM.NMEA", "nmea",
       reference + "  0.0000   0.0000| -0.0000 1000.0800|999.6762 1000.0800|End:|", ""},
      // GLONASS, Galileo and BeiDou talkers; a fix lost is passed over, a bad checksum skipped and told
      {"ONESYSTEM.NMEA", "nmea", reference + " -0.0000 1000.0800|999.7926   0.0000|999.6762 1000.0800|End:|",
       "warning: ONESYSTEM.NMEA: 1 sentence was not whole and skipped, the first at line 6\n"},
      {"DEG.TRK", "pcx5", reference + "999.7926   0.0000|Point: CAMP  |-7459406.8408 -9982279.6296|End:|",
       ""},
      {"DATUM_E.TRK", "pcx5", reference + "999.7926   0.0000|End:|", ""},
      {"DATUM_WGS84.TRK", "pcx5", reference + "999.7926   0.0000|End:|", ""},
      {"DATUM_LOWER.TRK", "pcx5", reference + "999.7926   0.0000|End:|", ""},
      {"DATUM_ED50.TRK", "pcx5", "", "DATUM_ED50.TRK, line 6: datum European 1950 is not WGS 84\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.file);
    std::filesystem::copy_file(receiverFile(c.file), dir_ / c.file);
    const int status = run(std::string("--import-gps ") + c.format + " " + c.file + " OUT.RAN");
    if (c.points.empty()) {
      EXPECT_EQ(status, 1);
      EXPECT_EQ(err_, c.err);
      EXPECT_FALSE(std::filesystem::exists(path("OUT.RAN")));
      continue;
    }
    ASSERT_EQ(status, 0) << err_;
    EXPECT_EQ(err_, c.err);
    EXPECT_EQ(pointsOf(testfiles::readFile(path("OUT.RAN"))), c.points);
    std::filesystem::remove(path("OUT.RAN"));
  }
}

// What the older receivers' layouts gave stays as it was; what is not a
// position sentence or not WGS 84 stays refused or passed over.
TEST(GpsReceiversCore, TheWiderRulesTakeNothingElse) {
  const std::string dm = "U  LAT LON DM\r\nT  N5600.00000 E00900.00000\r\n";
  const struct {
    orvane::GpsFormat format;
    std::string text;
    int rows;  // 0: refused
  } cases[] = {
      {orvane::GpsFormat::Nmea, "$GPRMC,1,A,5600.0000,N,00900.0000,E\r\n", 7},
      {orvane::GpsFormat::Nmea, "$GNRMC,1,A,5600.0000,N,00900.0000,E\r\n$GNGLL,5600.0000,N,00900.0000,E\r\n",
       8},
      {orvane::GpsFormat::Nmea, "$GNGGA,1,5600.0000,N,00900.0000,E,1\r\n", 0},  // no RMC or GLL
      {orvane::GpsFormat::Nmea, "$GRMC,1,A,5600.0000,N,00900.0000,E\r\n", 0},   // no two-letter talker
      {orvane::GpsFormat::Nmea, "$gnRMC,1,A,5600.0000,N,00900.0000,E\r\n", 0},
      {orvane::GpsFormat::Nmea, "$GNRMC,1,V,5600.0000,N,00900.0000,E\r\n", 0},
      {orvane::GpsFormat::Pcx5, "M  G WGS 84\r\n" + dm, 7},
      {orvane::GpsFormat::Pcx5, "M  WGS 84\r\n" + dm, 7},
      {orvane::GpsFormat::Pcx5, "M  G WGS 72\r\n" + dm, 0},
      {orvane::GpsFormat::Pcx5, "M  G WGS 84\r\nM  G NAD27 CONUS          131\r\n" + dm, 0},
      {orvane::GpsFormat::Pcx5, "M  G WGS 84\r\nU  LAT LON DEGREES\r\nT  N56 E9\r\n",
       7},  // "DEG" of its first three
      {orvane::GpsFormat::Pcx5, "M  G WGS 84\r\nU  LAT LON UTM\r\nT  N56 E9\r\n", 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    if (c.rows == 0) {
      EXPECT_THROW(orvane::readGpsText(c.format, c.text, "T"), orvane::FormatError);
      continue;
    }
    EXPECT_EQ(orvane::readGpsText(c.format, c.text, "T").grid.rowCount(), c.rows);
  }
}

// A "Point:" without rows lends its name to no other element in any writer.
TEST(GpsReceiversCore, APointWithoutRowsIsLeftOut) {
  orvane::MapGrid g;
  g.rows = {{"Tower:", "", ""},
            {"", "  0.0000", "  0.0000"},
            {"Reference:", "", ""},
            {"", "  0.0000", "  0.0000"},
            {"", " 9.000000", "56.000000"},
            {"Point:", "Empty", ""},
            {"Border:", "Edge", ""},
            {"", "1000", "0"},
            {"Point:", "Last", ""}};
  TMapRef ref;
  ref.Latitude = 56;
  ref.Longitude = 9;
  ref.Defined = true;
  using F = orvane::GpsExportFormat;
  EXPECT_EQ(orvane::gpsExportText(F::OziWaypoints, g, ref, "OUT"),
            "OziExplorer Waypoint File Version 1.0\r\nWGS 84\r\nReserved 2\r\nReserved 3\r\n"
            "   1,Tower, 56.000000,    9.000000,, 0, 1, 4,         0,,Created by Orvane\r\n");
  EXPECT_EQ(orvane::gpsExportText(F::MapMaker, g, ref, "OUT"),
            "\"ID\",x,y,z\r\n\"Tower:0\",  0.0000,  "
            "0.0000,\"Tower:0\"\r\n\"Border:1\"\r\n1000,0\r\nEND,\"Edge\"\r\n");
  const std::string pcx5 = orvane::gpsExportText(F::Pcx5, g, ref, "OUT");
  EXPECT_EQ(pcx5.find(";waypts"), std::string::npos);
  EXPECT_NE(pcx5.find("T  N5600.00000 E00900.96560"), std::string::npos);
  const std::string track = orvane::gpsExportText(F::OziTrack, g, ref, "OUT");
  EXPECT_EQ(track.substr(track.find(",0\r\n") + 4), "1\r\n 56.000000,    9.016093,1,-777\r\n");
}

// Every file of the GPS exchange reads and writes as it did before these
// layouts were taken: the example outline in each format, and the example
// map in each export format.
TEST_F(GpsReceivers, TheExampleFilesStillReadAndWriteByteIdentically) {
  const std::string maps = std::string(ORVANE_SOURCE_DIR) + "/data/maps/";
  const std::string recorded = std::string(ORVANE_FIXTURE_DIR) + "/gps/";
  const std::pair<const char*, const char*> imports[] = {{"data", "DAT"},          {"pcx5", "TRK"},
                                                         {"mapmaker", "LOC"},      {"ozi-track", "PLT"},
                                                         {"ozi-waypoints", "WPT"}, {"nmea", "NMEA"}};
  for (const auto& [format, ext] : imports) {
    SCOPED_TRACE(ext);
    ASSERT_EQ(run(std::string("--import-gps ") + format + " '" + maps + "CLUBFIELD." + ext + "' OUT.RAN"), 0)
        << err_;
    EXPECT_EQ(testfiles::readFile(path("OUT.RAN")),
              testfiles::readFile(recorded + "CLUBFIELD_" + ext + ".RAN"));
  }
  const std::pair<const char*, const char*> exports[] = {
      {"pcx5", "TRK"}, {"ozi-track", "PLT"}, {"ozi-waypoints", "WPT"}, {"mapmaker", "LOC"}};
  for (const auto& [format, ext] : exports) {
    SCOPED_TRACE(ext);
    ASSERT_EQ(run(std::string("--export-gps ") + format + " '" + maps + "CLUBFIELD.RAN' OUT.GPS"), 0) << err_;
    EXPECT_EQ(testfiles::readFile(path("OUT.GPS")),
              testfiles::readFile(recorded + "CLUBFIELD_export." + ext));
  }
}
