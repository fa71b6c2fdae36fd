// The GPS exchange against gpsbabel, the converter GPS users reach for: it
// reads our OziExplorer track and waypoint files with its default options,
// and we import its OziExplorer and NMEA output of a small GPX set at 56 N 9 E
// and at 34.6 S 58.4 W (tests/fixtures/gps-peer). gpsbabel runs as a child
// process with a time limit, in a folder of the test's own.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <regex>
#include <string>
#include <vector>

#include "mapeditor/core/geoconvert.h"
#include "mapeditor/core/gpsexport.h"
#include "mapeditor/core/gpsimport.h"
#include "model/errors.h"
#include "rangemaptest.h"
#include "testfiles.h"

using orvane::GpsExportFormat;
using orvane::GpsFormat;
using orvane::MapGrid;
using orvane::MapGridRow;

namespace {

std::string peerFile(const std::string& name) {
  return std::string(ORVANE_FIXTURE_DIR) + "/gps-peer/" + name;
}

struct Position {
  double latitude = 0;
  double longitude = 0;
};

struct Waypoint {
  std::string name;
  Position at;
};

// What gpsbabel's GPX output holds: waypoints with their names, and the
// track points segment by segment.
struct Gpx {
  std::vector<Waypoint> waypoints;
  std::vector<std::vector<Position>> segments;
};

Position attributes(const std::string& element) {
  static const std::regex lat(R"(lat="([-0-9.]+)\")");
  static const std::regex lon(R"(lon="([-0-9.]+)\")");
  std::smatch a;
  std::smatch b;
  EXPECT_TRUE(std::regex_search(element, a, lat) && std::regex_search(element, b, lon)) << element;
  return a.empty() || b.empty() ? Position{} : Position{std::stod(a[1]), std::stod(b[1])};
}

Gpx readGpx(const std::string& text) {
  Gpx gpx;
  static const std::regex part(R"(<wpt [^>]*>|<name>([^<]*)</name>|<trkseg>|<trkpt [^>]*>)");
  bool inWaypoint = false;
  for (auto it = std::sregex_iterator(text.begin(), text.end(), part); it != std::sregex_iterator(); ++it) {
    const std::string s = it->str();
    if (s.rfind("<wpt ", 0) == 0) {
      gpx.waypoints.push_back({"", attributes(s)});
      inWaypoint = true;
    } else if (s.rfind("<name>", 0) == 0) {
      if (inWaypoint) gpx.waypoints.back().name = (*it)[1];
      inWaypoint = false;
    } else if (s == "<trkseg>") {
      gpx.segments.emplace_back();
    } else if (!gpx.segments.empty()) {
      gpx.segments.back().push_back(attributes(s));
    }
  }
  return gpx;
}

class Gpsbabel : public rangemaptest::RangeMapTest {
 protected:
  void SetUp() override {
    RangeMapTest::SetUp();
    ASSERT_EQ(std::system("command -v gpsbabel > /dev/null 2>&1"), 0)
        << "gpsbabel is not installed: these tests check the GPS files against it. scripts/deps.sh installs "
           "it "
           "(Debian package gpsbabel).";
  }

  // Runs gpsbabel in the test's folder, at most 60 s.
  void gpsbabel(const std::string& args) {
    const std::string cmd = "cd " + testfiles::quoted(dir_) + " && timeout 60 gpsbabel " + args +
                            " > gpsbabel.out 2> gpsbabel.err";
    const int status = std::system(cmd.c_str());
    const int code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    ASSERT_NE(code, 124) << "gpsbabel " << args << " did not end within 60 s";
    ASSERT_EQ(code, 0) << "gpsbabel " << args << ":\n" << testfiles::readFile(dir_ / "gpsbabel.err");
  }
};

// A site's map: tower and reference at (0, 0), two borders and waypoints
// whose names need the Windows code page (and one that it cannot hold).
struct Site {
  const char* name;
  double latitude;
  double longitude;
};
constexpr Site kSites[] = {{"56 N 9 E", 56, 9}, {"34.6 S 58.4 W", -34.6, -58.4}};

TMapRef siteReference(const Site& site) {
  TMapRef ref;
  ref.Latitude = site.latitude;
  ref.Longitude = site.longitude;
  ref.Defined = true;
  return ref;
}

MapGrid siteGrid(const Site& site) {
  MapGrid g;
  g.rows = {{"Tower:", "", ""},
            {"", "  0.0000", "  0.0000"},
            {"Reference:", "", ""},
            {"", "  0.0000", "  0.0000"},
            {"", orvane::degreesCell(site.longitude), orvane::degreesCell(site.latitude)},
            {"Border:", "field", ""},
            {"", "-2000.0000", "-2300.0000"},
            {"", "4500.0000", "-2300.0000"},
            {"", "4500.0000", "3900.0000"},
            {"Point:",
             "B\xC3\xA5"
             "debro",
             ""},
            {"", "812.5000", "-340.2500"},
            {"Road:", "access", ""},
            {"", "-150.0000", "20.0000"},
            {"", "-1200.0000", "640.0000"},
            {"Point:", "T\xC3\xA5rn\xC3\xB8y", ""},
            {"", "-20000.0000", "15000.0000"},
            {"Point:", "Z\xC3\xBCrich \xE2\x82\xAC", ""},
            {"", "300.0000", "300.0000"},
            {"Point:",
             "\xC5\x81\xC3\xB3"
             "d\xC5\xBA",
             ""},
            {"", "-300.0000", "-300.0000"}};
  g.fixedRows = 5;
  return g;
}

Position rowPosition(const MapGridRow& row, const TMapRef& ref) {
  double lon = std::stod(row[1]);
  double lat = std::stod(row[2]);
  orvane::xy2latlong(lon, lat, ref);
  return {lat, lon};
}

// Within the six decimals the files carry (about 5 cm).
void expectNear(const Position& got, const Position& want, const std::string& what) {
  EXPECT_NEAR(got.latitude, want.latitude, 5.0001e-7) << what;
  EXPECT_NEAR(got.longitude, want.longitude, 5.0001e-7) << what;
}

// The grid an import of the GPX points gives: the first the reference and
// (0, 0), the others through latlong2xy; a new element where one begins.
std::vector<MapGridRow> expectedRows(
    const std::vector<std::pair<std::string, std::vector<Position>>>& elements) {
  const Position first = elements.front().second.front();
  TMapRef ref;
  ref.Latitude = first.latitude;
  ref.Longitude = first.longitude;
  ref.Defined = true;
  std::vector<MapGridRow> rows = {
      {"Tower:", "", ""},
      {"", "  0.0000", "  0.0000"},
      {"Reference:", "", ""},
      {"", "  0.0000", "  0.0000"},
      {"", orvane::degreesCell(first.longitude), orvane::degreesCell(first.latitude)}};
  for (const auto& [keywordAndName, points] : elements) {
    const size_t bar = keywordAndName.find('|');
    rows.push_back({keywordAndName.substr(0, bar), keywordAndName.substr(bar + 1), ""});
    for (const Position& p : points) {
      double x = p.longitude;
      double y = p.latitude;
      orvane::latlong2xy(x, y, ref);
      rows.push_back({"", orvane::coordinateCell(x), orvane::coordinateCell(y)});
    }
  }
  return rows;
}

}  // namespace

TEST_F(Gpsbabel, ReadsOurOziExplorerFilesWithItsDefaults) {
  for (const Site& site : kSites) {
    SCOPED_TRACE(site.name);
    const MapGrid grid = siteGrid(site);
    const TMapRef ref = siteReference(site);
    orvane::exportGpsFile(GpsExportFormat::OziTrack, grid, ref, path("OUT.PLT"));
    orvane::exportGpsFile(GpsExportFormat::OziWaypoints, grid, ref, path("OUT.WPT"));

    // The track: every line element a segment of its own, point by point.
    gpsbabel("-i ozi -f OUT.PLT -o gpx -F TRACK.GPX");
    const Gpx track = readGpx(testfiles::readFile(dir_ / "TRACK.GPX"));
    const std::vector<std::vector<int>> segments = {{6, 7, 8}, {10}, {12, 13}, {15}, {17}, {19}};
    ASSERT_EQ(track.segments.size(), segments.size());
    for (size_t s = 0; s < segments.size(); ++s) {
      ASSERT_EQ(track.segments[s].size(), segments[s].size()) << "segment " << s;
      for (size_t k = 0; k < segments[s].size(); ++k)
        expectNear(track.segments[s][k], rowPosition(grid.rows[static_cast<size_t>(segments[s][k])], ref),
                   "row " + std::to_string(segments[s][k]));
    }
    EXPECT_TRUE(track.waypoints.empty());

    // The waypoints: the tower first, then the points' names as typed (in
    // UTF-8 again), a character without a Windows form as "?".
    gpsbabel("-i ozi -f OUT.WPT -o gpx -F POINTS.GPX");
    const Gpx points = readGpx(testfiles::readFile(dir_ / "POINTS.GPX"));
    const std::vector<std::pair<std::string, int>> expected = {{"Tower", 1},
                                                               {"B\xC3\xA5"
                                                                "debro",
                                                                10},
                                                               {"T\xC3\xA5rn\xC3\xB8y", 15},
                                                               {"Z\xC3\xBCrich \xE2\x82\xAC", 17},
                                                               {"?\xC3\xB3"
                                                                "d?",
                                                                19}};
    ASSERT_EQ(points.waypoints.size(), expected.size());
    for (size_t k = 0; k < expected.size(); ++k) {
      EXPECT_EQ(points.waypoints[k].name, expected[k].first);
      expectNear(points.waypoints[k].at, rowPosition(grid.rows[static_cast<size_t>(expected[k].second)], ref),
                 expected[k].first);
    }
    EXPECT_TRUE(points.segments.empty());
  }
}

TEST_F(Gpsbabel, ItsOziExplorerAndNmeaOutputImports) {
  const struct {
    const char* file;
    std::vector<std::pair<std::string, Position>> waypoints;
    std::vector<std::vector<Position>> segments;
  } cases[] = {
      {"NORTH.GPX",
       {{"B\xC3\xA5"
         "debro",
         {56.0, 9.0}},
        {"T\xC3\xA5rn\xC3\xB8y", {56.006, 9.012}},
        {"Camp", {56.003, 8.995}}},
       {{{56.0, 9.0}, {56.002, 9.003}, {56.004, 9.007}}, {{56.010, 9.010}, {56.012, 9.015}}}},
      {"SOUTH.GPX",
       {{"R\xC3\xADo Luj\xC3\xA1n", {-34.6, -58.4}}, {"Aeroparque", {-34.604, -58.391}}},
       {{{-34.6, -58.4}, {-34.602, -58.397}, {-34.605, -58.395}}, {{-34.610, -58.390}, {-34.611, -58.386}}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.file);
    std::filesystem::copy_file(peerFile(c.file), dir_ / c.file,
                               std::filesystem::copy_options::overwrite_existing);
    gpsbabel(std::string("-i gpx -f ") + c.file + " -o ozi -F OZI.plt");  // writes OZI.plt and OZI.wpt
    gpsbabel(std::string("-i gpx -f ") + c.file + " -o nmea -F LOG.NMEA");

    // OziExplorer track: one border. gpsbabel flags only a track's first
    // point as a new segment (and writes a further track to a file of its
    // own), so the GPX segments come as one.
    std::vector<Position> all;
    for (const auto& s : c.segments) all.insert(all.end(), s.begin(), s.end());
    const orvane::GpsImport track = orvane::readGpsFile(GpsFormat::OziTrack, path("OZI.plt"));
    EXPECT_EQ(track.grid.rows, expectedRows({{"Border:|", all}}));
    EXPECT_TRUE(track.warnings.empty());

    // OziExplorer waypoints: the names in the Windows code page read right.
    std::vector<std::pair<std::string, std::vector<Position>>> waypoints;
    for (const auto& [name, at] : c.waypoints) waypoints.push_back({"Point:|" + name, {at}});
    const orvane::GpsImport wpt = orvane::readGpsFile(GpsFormat::OziWaypoints, path("OZI.wpt"));
    EXPECT_EQ(wpt.grid.rows, expectedRows(waypoints));

    // NMEA: the fixes of its RMC sentences as one border; its GGA, GSA and
    // waypoint sentences pass by without a word.
    const orvane::GpsImport log = orvane::readGpsFile(GpsFormat::Nmea, path("LOG.NMEA"));
    EXPECT_EQ(log.grid.rows, expectedRows({{"Border:|", all}}));
    EXPECT_TRUE(log.warnings.empty());
  }
}

TEST_F(Gpsbabel, ItsNmeaOutputWithoutFixesSaysWhy) {
  // A GPX without fix information: gpsbabel writes every RMC with status V.
  std::string gpx = testfiles::readFile(peerFile("NORTH.GPX"));
  for (size_t at; (at = gpx.find("<fix>3d</fix>")) != std::string::npos;) gpx.erase(at, 13);
  testfiles::writeFile(dir_ / "NOFIX.GPX", gpx);
  gpsbabel("-i gpx -f NOFIX.GPX -o nmea -F LOG.NMEA");
  try {
    orvane::readGpsFile(GpsFormat::Nmea, path("LOG.NMEA"));
    ADD_FAILURE() << "a log without a fix was imported";
  } catch (const orvane::FormatError& e) {
    EXPECT_EQ(std::string(e.what()), path("LOG.NMEA") +
                                         ", line 13: the log holds no position fix; nothing was imported: of "
                                         "its 5 RMC and GLL sentences, 5 "
                                         "had no fix (status V); 5 GGA sentences and 3 other sentences are "
                                         "not read (only RMC and GLL give positions)");
  }
}
