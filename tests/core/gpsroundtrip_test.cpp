// Export, import and export again: what a file written by the editor gives
// back when it is read in.
#include <gtest/gtest.h>

#include <cmath>

#include "mapeditor/core/gpsexport.h"
#include "mapeditor/core/gpsimport.h"
#include "mapeditor/core/gpsline.h"
#include "mapeditor/core/rangefile.h"
#include "rangemaptest.h"

using orvane::GpsExportFormat;
using orvane::GpsFormat;
using orvane::MapGrid;

namespace {

// Holds the example map in a grid that the tests export, import over and export a second time.
// They compare the two texts with a tolerance set by format: none for Map Maker, 2e-6 degrees for
// OziExplorer and 1.2 m for PCX5.
class GpsRoundTrip : public rangemaptest::RangeMapTest {
 protected:
  void SetUp() override {
    RangeMapTest::SetUp();
    orvane::loadRangeFile(rangemaptest::exampleMapPath(), grid_);
  }
  // Export, import into the editor, export again.
  std::pair<std::string, std::string> twice(GpsExportFormat out, GpsFormat in) {
    // The first text has to be taken before the import, because the import changes grid_ in place.
    const std::string first = orvane::gpsExportText(out, grid_, Globals::MapRef, "A");
    orvane::applyGpsImport(orvane::readGpsText(in, first, "A"), grid_);
    const std::string second = orvane::gpsExportText(out, grid_, Globals::MapRef, "B");
    return {first, second};
  }
  MapGrid grid_;
};

// The views hold no characters of their own, so the string passed in must outlive the result.
// Callers keep both texts in named variables.
std::vector<std::string_view> lines(const std::string& t) { return orvane::gpsLines(t); }

}  // namespace

TEST_F(GpsRoundTrip, MapMakerComesBackByteIdentical) {
  // The kinds Map Maker knows: lines, roads, structures, water, traces and points.
  const auto cut =
      std::find_if(grid_.rows.begin(), grid_.rows.end(), [](const auto& r) { return r[0] == "$MCT:"; });
  // With no such row, cut is end() and nothing is erased.
  grid_.rows.erase(cut, grid_.rows.end());
  const auto [first, second] = twice(GpsExportFormat::MapMaker, GpsFormat::MapMaker);
  EXPECT_EQ(first, second);
  // grid_ holds the imported map by now, so this checks the tower's position itself, not just that
  // both texts agree.
  EXPECT_EQ(grid_.rows[1], (orvane::MapGridRow{"", "250.0000", "-150.0000"}));
}

TEST_F(GpsRoundTrip, OziTrackSameSegmentsWithin2e6Degrees) {
  const auto [first, second] = twice(GpsExportFormat::OziTrack, GpsFormat::OziTrack);
  const auto a = lines(first);
  const auto b = lines(second);
  ASSERT_EQ(a.size(), b.size());
  // Index 5 is the point count, and the points follow from index 6.
  EXPECT_EQ(a[5], "32");
  for (size_t i = 6; i < a.size(); ++i) {
    const auto fa = orvane::commaFields(a[i]);
    const auto fb = orvane::commaFields(b[i]);
    EXPECT_NEAR(orvane::PCX5(fa[0], "D"), orvane::PCX5(fb[0], "D"), 2e-6) << a[i] << " / " << b[i];
    EXPECT_NEAR(orvane::PCX5(fa[1], "D"), orvane::PCX5(fb[1], "D"), 2e-6) << a[i] << " / " << b[i];
    // The third field marks where a segment starts, so it must match exactly: a changed flag would
    // join two lines or split one.
    EXPECT_EQ(fa[2], fb[2]) << i;
  }
}

TEST_F(GpsRoundTrip, OziWaypointsKeepOneTower) {
  const auto [first, second] = twice(GpsExportFormat::OziWaypoints, GpsFormat::OziWaypoints);
  const auto a = lines(first);
  const auto b = lines(second);
  ASSERT_EQ(a.size(), 6u);  // the tower and the one point
  ASSERT_EQ(a.size(), b.size());
  // Four header lines come before the waypoints.
  for (size_t i = 4; i < a.size(); ++i) {
    const auto fa = orvane::commaFields(a[i]);
    const auto fb = orvane::commaFields(b[i]);
    EXPECT_EQ(fa[0], fb[0]);
    EXPECT_EQ(fa[1], fb[1]);
    EXPECT_NEAR(orvane::PCX5(fa[2], "D"), orvane::PCX5(fb[2], "D"), 2e-6);
    EXPECT_NEAR(orvane::PCX5(fa[3], "D"), orvane::PCX5(fb[3], "D"), 2e-6);
  }
  EXPECT_EQ(orvane::commaFields(b[4])[1], "Tower");
  EXPECT_EQ(orvane::commaFields(b[5])[1], "Parking");
}

TEST_F(GpsRoundTrip, Pcx5SameSectionsAndNamesWithin1Point2Metres) {
  const auto [first, second] = twice(GpsExportFormat::Pcx5, GpsFormat::Pcx5);
  const auto a = lines(first);
  const auto b = lines(second);
  ASSERT_EQ(a.size(), b.size());
  int points = 0;
  for (size_t i = 0; i < a.size(); ++i) {
    // The empty check comes first, since a[i][0] may not be read on an empty view.
    if (a[i].empty() || (a[i][0] != 'T' && a[i][0] != 'W')) {
      EXPECT_EQ(a[i], b[i]) << i;
      continue;
    }
    ++points;
    // Columns count from the end of the name. On a W line latitude fills 11 to 20, longitude 23 to
    // 33, and the suffix starts at 35; on a T line they are 4 to 13, 16 to 26 and 28.
    const size_t at = a[i][0] == 'W' ? 10 : 3;
    EXPECT_EQ(a[i].substr(0, at), b[i].substr(0, at)) << i;      // kind and name
    EXPECT_EQ(a[i].substr(at + 25), b[i].substr(at + 25)) << i;  // the suffix
    const double latA = orvane::PCX5(a[i].substr(at + 1, 10), "DM");
    const double latB = orvane::PCX5(b[i].substr(at + 1, 10), "DM");
    const double lonA = orvane::PCX5(a[i].substr(at + 13, 11), "DM");
    const double lonB = orvane::PCX5(b[i].substr(at + 13, 11), "DM");
    EXPECT_LE(std::fabs(latA - latB) * 111120, 1.2) << a[i] << " / " << b[i];
    // A degree of longitude shrinks with the cosine of the latitude: at 56 degrees it is about
    // 62,100 m, so 1.2 m allows about 1.9e-5 degrees here against 1.1e-5 for latitude.
    EXPECT_LE(std::fabs(lonA - lonB) * 111120 * std::cos(56 * M_PI / 180), 1.2) << a[i] << " / " << b[i];
  }
  // Without this count, texts holding no point lines would pass.
  EXPECT_EQ(points, 32);
}
