/*
 * Checks what appending a range file does to a grid that already holds a map. The fixture loads
 * the example map, which fills the grid and sets the shared reference in Globals. Each test
 * appends to a copy of that grid, so the loaded one stays as the yardstick. A successful append
 * adds rows only at the end, while a failed one must leave grid and shared map as a MapState taken
 * beforehand holds them.
 */
#include "mapeditor/core/rangeappend.h"

#include <gtest/gtest.h>

#include "mapeditor/core/rangefile.h"
#include "mapeditor/core/rangeline.h"
#include "model/errors.h"
#include "rangemaptest.h"

using orvane::MapGrid;
using orvane::MapGridRow;
using rangemaptest::MapState;

namespace {

class Append : public rangemaptest::RangeMapTest {
 protected:
  void SetUp() override {
    RangeMapTest::SetUp();
    orvane::loadRangeFile(rangemaptest::exampleMapPath(), grid_);
  }
  MapGrid grid_;
};

double cell(const std::string& s) {
  double v = 0;
  // ASSERT would not compile here, since it returns without a value. A cell that is no number is
  // reported with its text and the test goes on.
  EXPECT_TRUE(orvane::readsAsNumber(s, v)) << s;
  return v;
}

// The rows the example map's elements should come over as: every element but
// the Monte Carlo ones, after the reference block.
std::vector<MapGridRow> carriedRows(const MapGrid& example) {
  std::vector<MapGridRow> rows;
  bool keep = true;
  for (size_t r = 5; r < example.rows.size(); ++r) {
    const MapGridRow& row = example.rows[r];
    // Value rows have an empty first cell, so they follow the decision made at the keyword row
    // above them.
    if (!row[0].empty()) keep = row[0] != "$MCT:" && row[0] != "$MCP:";
    if (keep) rows.push_back(row);
  }
  return rows;
}

}  // namespace

// Map X offset of the own reference against the file's (same latitude and
// longitude): the elements move by it, the sector's bearings and radius stay.
TEST_F(Append, CarriesEveryPlaceThroughBothReferences) {
  for (const double shift : {0.0, 1000.0}) {
    MapGrid grid = grid_;
    Globals::MapRef.X = shift;
    const TMapRef own = Globals::MapRef;
    orvane::appendRangeFile(rangemaptest::exampleMapPath(), grid);
    EXPECT_EQ(Globals::MapRef.X, own.X);
    EXPECT_EQ(Globals::MapRef.Y, own.Y);
    EXPECT_EQ(Globals::MapRef.Latitude, own.Latitude);
    EXPECT_EQ(Globals::MapRef.Longitude, own.Longitude);

    const std::vector<MapGridRow> want = carriedRows(grid_);
    // ASSERT, because the loop below indexes the appended rows and must not run past the end.
    ASSERT_EQ(grid.rows.size(), grid_.rows.size() + want.size()) << shift;
    EXPECT_TRUE(std::equal(grid_.rows.begin(), grid_.rows.end(), grid.rows.begin()));
    int sectorRow = -1;
    for (size_t k = 0; k < want.size(); ++k) {
      const MapGridRow& got = grid.rows[grid_.rows.size() + k];
      const MapGridRow& w = want[k];
      if (!w[0].empty()) {
        EXPECT_EQ(got, w);
        sectorRow = w[0] == "Sector:" ? 0 : -1;
        continue;
      }
      // sectorRow is 0 at a sector's first value row and goes up by one with each row, so the
      // first and third rows must come over unchanged, while the second, at 1, moves like any
      // other place. It is -1 in other elements.
      const bool asIs = sectorRow == 0 || sectorRow == 2;
      if (sectorRow >= 0) ++sectorRow;
      if (asIs) {
        EXPECT_EQ(got, w);
      } else {
        EXPECT_NEAR(cell(got[1]), cell(w[1]) + shift, 0.05) << k << " " << w[1];
        EXPECT_NEAR(cell(got[2]), cell(w[2]), 0.05) << k << " " << w[2];
      }
    }
  }
}

TEST_F(Append, AFileItCannotPlaceAppendsNothing) {
  const std::string head = "ORVANE Range Definition File\r\nTower: \r\n0 0\r\n";
  const struct {
    const char* what;
    std::string text;
  } cases[] = {
      {"no reference", head + "Border: b\r\n1 2\r\nEnd:\r\n"},
      {"reference after End:", head + "Border: b\r\n1 2\r\nEnd:\r\nReference: \r\n0 0\r\n9 56\r\n"},
      {"reference without degrees", head + "Reference: \r\n0 0\r\nBorder: b\r\n1 2\r\nEnd:\r\n"},
      {"no tower", "ORVANE Range Definition File\r\nReference: \r\n0 0\r\n9 56\r\nEnd:\r\n"},
  };
  const MapState before(grid_);
  for (const auto& c : cases) {
    MapGrid grid = grid_;
    EXPECT_THROW(orvane::appendRangeFile(file("OTHER.RAN", c.text), grid), orvane::FormatError) << c.what;
    rangemaptest::expectSame(before, grid, c.what);
  }
  MapGrid grid = grid_;
  EXPECT_THROW(orvane::appendRangeFile(path("MISSING.RAN"), grid), orvane::FileError);
  rangemaptest::expectSame(before, grid, "missing file");

  // The state is captured again after the reference is cleared, or the comparison would fail on
  // Defined itself.
  Globals::MapRef.Defined = false;
  const MapState noReference(grid_);
  EXPECT_THROW(orvane::appendRangeFile(rangemaptest::exampleMapPath(), grid), orvane::OrvaneError);
  rangemaptest::expectSame(noReference, grid, "own map without a reference");
}

TEST_F(Append, MonteCarloRowsStayOutAndDoNotJoinTheElementBefore) {
  const std::string text =
      "ORVANE Range Definition File\r\nTower: \r\n5 5\r\nReference: \r\n0 0\r\n9 56\r\n"
      "Border: b\r\n0 0\r\n$MCT: \r\n10 10\r\n20 20\r\n$MCP: \r\n30 30\r\nTower: \r\n40 40\r\n"
      "Mark: m\r\n0 100\r\nEnd:\r\n";
  MapGrid grid = grid_;
  orvane::appendRangeFile(file("MC.RAN", text), grid);
  const std::vector<MapGridRow> added(grid.rows.begin() + grid_.rowCount(), grid.rows.end());
  // The later Tower: row is dropped too, together with its 40 40. The file's own tower at 5 5 does
  // not shift the places: 0 100 arrives as 0 100.
  const std::vector<MapGridRow> want = {
      {"Border:", "b", ""}, {"", "  0.0000", "  0.0000"}, {"Mark:", "m", ""}, {"", "  0.0000", "100.0000"}};
  EXPECT_EQ(added, want);
}
