/*
 * Follows the map's reference point through its three-row block in the editor grid and its shared
 * copy in Globals::MapRef, which have to agree after each step. The first tests create, overwrite
 * and remove the block in a small map. The later ones store a grid with updateMap and read it back
 * with rebuildFromSharedMap, so they pin what survives that round trip: row order, number format,
 * the fixed rows and the reference itself.
 */
#include "mapeditor/core/mapreference.h"

#include <gtest/gtest.h>

#include "mapeditor/core/maprebuild.h"
#include "mapeditor/core/maprows.h"
#include "mapeditor/core/updatemap.h"
#include "rangemaptest.h"

using orvane::MapEdit;

namespace {

class MapReference : public rangemaptest::RangeMapTest {};

// The shared reference is global and would carry over from an earlier test, so it is cleared along
// with building the grid. Only the two tower rows are fixed at this point.
MapEdit borderMap() {
  MapEdit e;
  e.grid.rows = {{"Tower:", "", ""}, {"", "0.0", "0.0"}, {"Border:", "A", ""}, {"", "1", "2"}};
  e.grid.fixedRows = 2;
  e.CurRow = 3;
  Globals::MapRef = {};
  return e;
}

}  // namespace

TEST_F(MapReference, CreatingMovesTheElementsDownThreeEditingOverwritesInPlaceRemovingTakesTheBlockOut) {
  MapEdit e = borderMap();
  // The arguments are x, y, latitude, longitude, but the block's last row shows longitude first:
  // -33.5, 151.25 becomes 151.250000, -33.500000.
  orvane::acceptReference(e, 250, -150, -33.5, 151.25);
  ASSERT_EQ(e.grid.rowCount(), 7);
  EXPECT_EQ(e.grid.rows[2], (orvane::MapGridRow{"Reference:", "", ""}));
  EXPECT_EQ(e.grid.rows[3], (orvane::MapGridRow{"", "250.0000", "-150.0000"}));
  EXPECT_EQ(e.grid.rows[4], (orvane::MapGridRow{"", "151.250000", "-33.500000"}));
  EXPECT_EQ(e.grid.rows[5], (orvane::MapGridRow{"Border:", "A", ""}));
  EXPECT_EQ(e.grid.rows[6], (orvane::MapGridRow{"", "1", "2"}));
  // The two tower rows and the three of the block.
  EXPECT_EQ(e.grid.fixedRows, 5);
  EXPECT_EQ(e.CurRow, 2);
  EXPECT_TRUE(Globals::MapRef.Defined);
  EXPECT_EQ(Globals::MapRef.Latitude, -33.5);
  EXPECT_EQ(Globals::MapRef.Longitude, 151.25);

  // With a block already present the row count stays at 7; a second block would make it 10.
  orvane::acceptReference(e, 0, 0, 56, 9);
  ASSERT_EQ(e.grid.rowCount(), 7);
  EXPECT_EQ(e.grid.rows[3], (orvane::MapGridRow{"", "  0.0000", "  0.0000"}));
  EXPECT_EQ(e.grid.rows[4], (orvane::MapGridRow{"", " 9.000000", "56.000000"}));
  EXPECT_EQ(e.grid.rows[5][0], "Border:");

  // Rows inside the block are fixed: an insert goes below it, delete does nothing.
  e.CurRow = 3;
  EXPECT_FALSE(orvane::deleterow(e));
  EXPECT_TRUE(orvane::insertKeyword(e, "Road:"));
  EXPECT_EQ(e.grid.rows[5][0], "Road:");
  EXPECT_EQ(e.grid.rows[2][0], "Reference:");

  // Eight rows, with the Road: row just inserted, less the three of the block leave five, and the
  // fixed rows fall back from 5 to 2.
  EXPECT_TRUE(orvane::removeReference(e));
  EXPECT_FALSE(Globals::MapRef.Defined);
  EXPECT_EQ(e.grid.fixedRows, 2);
  ASSERT_EQ(e.grid.rowCount(), 5);
  EXPECT_EQ(e.grid.rows[2][0], "Road:");
  EXPECT_EQ(e.grid.rows[3][0], "Border:");
  // A second removal finds no block and takes no element.
  EXPECT_FALSE(orvane::removeReference(e));
  EXPECT_EQ(e.grid.rowCount(), 5);
}

// Only a clipboard row of coordinates may replace the point. It changes x and y and leaves the
// latitude as it was.
TEST_F(MapReference, OverwriteReferenceMovesTheSharedPointWithRowThree) {
  MapEdit e = borderMap();
  orvane::acceptReference(e, 0, 0, 56, 9);
  e.RowClipboard = {"", "120.5", "-40"};
  EXPECT_TRUE(orvane::overwriteReference(e));
  // Padded to ten characters here, where acceptReference pads to eight.
  EXPECT_EQ(e.grid.rows[3], (orvane::MapGridRow{"", "  120.5000", "  -40.0000"}));
  EXPECT_EQ(Globals::MapRef.X, 120.5);
  EXPECT_EQ(Globals::MapRef.Y, -40);
  EXPECT_EQ(Globals::MapRef.Latitude, 56);

  // A keyword row is refused, and neither the grid nor the shared point may change.
  e.RowClipboard = {"Border:", "A", ""};
  EXPECT_FALSE(orvane::overwriteReference(e));
  EXPECT_EQ(Globals::MapRef.X, 120.5);
  EXPECT_EQ(e.grid.rows[3][1], "  120.5000");
}

// ---- the rebuild at a showing of the editor

namespace {

class MapRebuild : public rangemaptest::RangeMapTest {};

// Puts the tower at 100, 50 in front, so the given elements start at row 2.
orvane::MapGrid gridOf(std::vector<orvane::MapGridRow> elements) {
  orvane::MapGrid g;
  g.rows = {{"Tower:", "", ""}, {"", "100", "50"}};
  g.rows.insert(g.rows.end(), elements.begin(), elements.end());
  return g;
}

}  // namespace

TEST_F(MapRebuild, TheSharedMapComesBackInEightFourWithSectorsAsTypedAndTheReferenceAtRowTwo) {
  // Latitude 56, longitude 9, point 0, 0. The rebuilt block shows these values, not the 20, 30 and
  // 9.5, 56.25 of the grid stored below.
  Globals::MapRef = {56, 9, 0, 0, true};
  orvane::updateMap(gridOf({{"Border:", "Field", ""},
                            {"", "110", "60"},
                            {"", "-20", "5.5"},
                            {"Sector:", "Safety", ""},
                            {"", "300", "60"},
                            {"", "110", "60"},
                            {"", "1500", "0"},
                            {"Point:", "Well", ""},
                            {"", "1", "2"},
                            {"", "3", "4"},
                            {"", "5", "6"},
                            {"Reference:", "", ""},
                            {"", "20", "30"},
                            {"", "9.5", "56.25"},
                            {"$MCP:", "", ""},
                            {"", "7", "8"}}));
  // With the flag cleared, the rebuild has to find the reference in the shared map and set it
  // again.
  Globals::MapRef.Defined = false;
  MapEdit e;
  e.grid.rows.resize(3);
  orvane::rebuildFromSharedMap(e);
  const std::vector<orvane::MapGridRow> expected = {
      {"Tower:", "", ""},
      {"", "100.0000", " 50.0000"},
      {"Reference:", "", ""},
      {"", "  0.0000", "  0.0000"},
      {"", " 9.000000", "56.000000"},
      {"Border:", "Field", ""},
      {"", "110.0000", " 60.0000"},
      {"", "-20.0000", "  5.5000"},
      {"Sector:", "Safety", ""},
      {"", "300.0000", " 60.0000"},
      {"", "110.0000", " 60.0000"},
      {"", "1500.0000", "  0.0000"},
      {"Point:", "Well", ""},
      {"", "  1.0000", "  2.0000"},
      {"", "  3.0000", "  4.0000"},
      {"", "  5.0000", "  6.0000"},
      {"$MCP:", "", ""},
      {"", "  7.0000", "  8.0000"},
  };
  EXPECT_EQ(e.grid.rows, expected);
  EXPECT_EQ(e.grid.fixedRows, 5);
  EXPECT_TRUE(Globals::MapRef.Defined);
  EXPECT_EQ(e.CurRow, 2);
  // Filling the grid from the shared map does not count as an edit by the user.
  EXPECT_FALSE(e.changed());
}

// The point's two coordinate rows look like the two below a Reference: row, yet the flag must stay
// false and the fixed rows at 2.
TEST_F(MapRebuild, APointsSecondRowIsNoReferenceBlock) {
  Globals::MapRef = {56, 9, 0, 0, false};
  orvane::updateMap(
      gridOf({{"Point:", "P", ""}, {"", "1", "2"}, {"", "3", "4"}, {"Road:", "R", ""}, {"", "5", "6"}}));
  MapEdit e;
  orvane::rebuildFromSharedMap(e);
  const std::vector<orvane::MapGridRow> expected = {
      {"Tower:", "", ""},           {"", "100.0000", " 50.0000"}, {"Point:", "P", ""},
      {"", "  1.0000", "  2.0000"}, {"", "  3.0000", "  4.0000"}, {"Road:", "R", ""},
      {"", "  5.0000", "  6.0000"},
  };
  EXPECT_EQ(e.grid.rows, expected);
  EXPECT_FALSE(Globals::MapRef.Defined);
  EXPECT_EQ(e.grid.fixedRows, 2);
}

// Both halves start from 16 rows of old text, none of which may show through afterwards.
TEST_F(MapRebuild, AnEmptySharedMapGivesANewMapAndALongerGridKeepsEmptyRowsAtItsEnd) {
  Globals::MapCount = 0;
  MapEdit e;
  e.grid.rows.assign(16, {"x", "y", "z"});
  orvane::rebuildFromSharedMap(e);
  EXPECT_EQ(e.grid.rowCount(), 6);
  // One past the last row, as the new map's six rows are numbered 0 to 5.
  EXPECT_EQ(e.CurRow, 6);

  orvane::updateMap(gridOf({{"Mark:", "M", ""}, {"", "100", "50"}}));
  e.grid.rows.assign(16, {"x", "y", "z"});
  orvane::rebuildFromSharedMap(e);
  // Four rows come from the map, tower and mark; the other eleven, 4 to 14, must be blank.
  ASSERT_EQ(e.grid.rowCount(), 15);
  EXPECT_EQ(e.grid.rows[2], (orvane::MapGridRow{"Mark:", "M", ""}));
  EXPECT_EQ(e.grid.rows[3], (orvane::MapGridRow{"", "100.0000", " 50.0000"}));
  for (int r = 4; r < 15; ++r) EXPECT_EQ(e.grid.rows[static_cast<size_t>(r)], orvane::MapGridRow{}) << r;
}
