/*
 * Checks how updateMap turns the rows of the map editor's grid into the shared range map in
 * Globals. Two tower rows come first; after them a filled first column starts an element with its
 * name, and the rows below it with an empty first column are its points. A point that can be read
 * becomes an entry with a kind, coordinates and the index of its element's name. A grid that
 * cannot be taken raises an error that names the row and must leave the shared map untouched.
 */
#include "mapeditor/core/updatemap.h"

#include <gtest/gtest.h>

#include "model/errors.h"
#include "rangemaptest.h"

using orvane::MapGrid;
using orvane::MapGridRow;
using rangemaptest::MapState;

namespace {

class UpdateMap : public rangemaptest::RangeMapTest {};

// Puts the two tower rows in front, so the first element stands in row 3 as the error messages
// count, from 1.
MapGrid gridOf(std::vector<MapGridRow> elements, const char* towerX = "100", const char* towerY = "50") {
  MapGrid g;
  g.rows = {{"Tower:", "", ""}, {"", towerX, towerY}};
  g.rows.insert(g.rows.end(), elements.begin(), elements.end());
  return g;
}

MapGridRow pt(const char* x, const char* y) { return {"", x, y}; }

// Reads only the first MapCount entries, since later places may still hold values of an earlier
// map.
std::vector<int> kinds() {
  std::vector<int> k;
  for (int i = 0; i < Globals::MapCount; ++i) k.push_back(Globals::RangeMap.Kind[static_cast<size_t>(i)]);
  return k;
}

}  // namespace

// Three points are needed to tell the rules apart: a border gives 1, 101, 101, but a point gives
// 5, 50, 150 and a reference 50, 150, 150.
TEST_F(UpdateMap, EachElementGivesItsKindsByTheKindRule) {
  const struct {
    const char* keyword;
    std::vector<int> kinds;
  } cases[] = {
      {"Border:", {1, 101, 101}}, {"Road:", {2, 102, 102}},       {"Structure:", {3, 103, 103}},
      {"Water:", {4, 104, 104}},  {"Point:", {5, 50, 150}},       {"Trace:", {6, 106, 106}},
      {"$MCT:", {7, 107, 107}},   {"$MCP:", {8, 108, 108}},       {"Sector:", {9, 109, 109}},
      {"Mark:", {10, 110, 110}},  {"Reference:", {50, 150, 150}},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(orvane::updateMap(gridOf({{c.keyword, "n", ""}, pt("1", "2"), pt("3", "4"), pt("5", "6")})), 3);
    EXPECT_EQ(kinds(), c.kinds) << c.keyword;
  }
}

TEST_F(UpdateMap, EntriesLoseTheTowerPositionExceptASectorsAndTheReferenceGivesTwo) {
  ASSERT_EQ(orvane::updateMap(gridOf({{"Reference:", "", ""},
                                      pt("  300.0000", "  200.0000"),
                                      pt(" 9.000000", "56.000000"),
                                      {"Border:", "Fence", ""},
                                      pt("110", "60"),
                                      {"Sector:", "Safety", ""},
                                      pt("300", "60"),
                                      pt("110", "60"),
                                      pt("1500", "0"),
                                      {"Mark:", "Flag", ""},
                                      pt("110", "60")})),
            7);
  EXPECT_EQ(Globals::TowerX, 100);
  EXPECT_EQ(Globals::TowerY, 50);
  // With the tower at 100, 50 the border point 110, 60 becomes 10, 10, while the sector's points
  // stay as typed. The reference takes name index 0 and the other elements count from 1.
  const struct {
    int kind;
    double x, y;
    int name;
  } want[] = {{50, 200, 150, 0}, {150, 9 - 100, 56 - 50, 0}, {1, 10, 10, 1}, {9, 300, 60, 2},
              {109, 110, 60, 2}, {109, 1500, 0, 2},          {10, 10, 10, 3}};
  for (size_t i = 0; i < std::size(want); ++i) {
    EXPECT_EQ(Globals::RangeMap.Kind[i], want[i].kind) << i;
    EXPECT_EQ(Globals::RangeMap.X[i], want[i].x) << i;
    EXPECT_EQ(Globals::RangeMap.Y[i], want[i].y) << i;
    EXPECT_EQ(Globals::RangeMap.NameIndex[i], want[i].name) << i;
  }
  EXPECT_EQ(Globals::MapNames[0], "");
  EXPECT_EQ(Globals::MapNames[1], "Fence");
  EXPECT_EQ(Globals::MapNames[2], "Safety");
  EXPECT_EQ(Globals::MapNames[3], "Flag");
}

// Rows that are no points give no entry; a keyword row is always a keyword.
TEST_F(UpdateMap, RowsThatAreNoPointsGiveNoEntry) {
  // A point needs two readable numbers, and its kind goes by the entries made, not by the rows
  // seen: after the unreadable first row of a point the next one still gets 5, not 50.
  const struct {
    const char* what;
    std::vector<MapGridRow> rows;
    std::vector<int> kinds;
  } cases[] = {
      {"tower rows only", {}, {}},
      {"an empty element", {{"Border:", "b", ""}, pt("", ""), pt("", "")}, {}},
      {"unreadable rows", {{"Border:", "b", ""}, pt("1", "2"), pt("abc", "3"), pt("", ""), pt("4", "")}, {1}},
      {"keyword after keyword",
       {{"Border:", "b", ""}, {"Road:", "r", ""}, pt("1", "2"), pt("3", "4")},
       {2, 102}},
      {"unreadable first point", {{"Point:", "p", ""}, pt("x", "1"), pt("1", "2")}, {5}},
  };
  for (const auto& c : cases) {
    Globals::RangeMap.X[0] = 999;  // an earlier map's coordinates must not stay
    EXPECT_EQ(orvane::updateMap(gridOf(c.rows)), static_cast<int>(c.kinds.size())) << c.what;
    EXPECT_EQ(kinds(), c.kinds) << c.what;
    if (!c.kinds.empty()) {
      EXPECT_NE(Globals::RangeMap.X[0], 999) << c.what;
    }
  }
  // The element without points still takes its name number.
  orvane::updateMap(gridOf({{"Border:", "b", ""}, {"Road:", "r", ""}, pt("1", "2")}));
  EXPECT_EQ(Globals::RangeMap.NameIndex[0], 2);
  EXPECT_EQ(Globals::MapNames[1], "b");
}

TEST_F(UpdateMap, AGridItCannotTakeLeavesTheSharedMapAsItWas) {
  ASSERT_EQ(orvane::updateMap(gridOf({{"Border:", "old", ""}, pt("1", "2"), pt("3", "4")}, "7", "8")), 2);

  std::vector<MapGridRow> tooManyPoints = {{"Trace:", "t", ""}};
  for (int i = 0; i <= kMaxMapEntries; ++i) tooManyPoints.push_back(pt("1", "2"));
  std::vector<MapGridRow> tooManyNames;
  for (int i = 0; i <= kMaxMapNames; ++i) {
    // Two tower rows and 2 rows for each of 255 names make 512, so the 256th name stands in row
    // 513. In the same way 2 + 1 keyword + 11002 points give row 11005.
    tooManyNames.push_back({"Point:", "p" + std::to_string(i), ""});
    tooManyNames.push_back(pt("1", "2"));
  }
  MapGrid noTowerRow;
  noTowerRow.rows = {{"Tower:", "", ""}};
  const struct {
    const char* what;
    MapGrid grid;
    // Text the message must contain. The blank after the number keeps row 5 from matching a
    // message about row 513.
    const char* named;
  } cases[] = {
      {"tower row empty", gridOf({{"Border:", "b", ""}, pt("1", "2")}, "", ""), "row 2 "},
      {"tower row text", gridOf({{"Border:", "b", ""}, pt("1", "2")}, "100", "north"), "row 2 "},
      {"no tower row", noTowerRow, "row 2 "},
      {"point before any keyword", gridOf({pt("", ""), pt("1", "2"), {"Border:", "b", ""}, pt("1", "2")}),
       "row 4 "},
      {"unknown keyword", gridOf({{"Border:", "b", ""}, pt("1", "2"), {"Tower:", "", ""}, pt("1", "2")}),
       "row 5 "},
      {"11002 entries", gridOf(tooManyPoints), "row 11005 "},
      {"256 names", gridOf(tooManyNames), "row 513 "},
  };
  const MapState before;
  for (const auto& c : cases) {
    try {
      orvane::updateMap(c.grid);
      ADD_FAILURE() << c.what << ": taken";
    } catch (const orvane::OrvaneError& e) {
      EXPECT_NE(std::string(e.what()).find(c.named), std::string::npos) << c.what << ": " << e.what();
    }
    // The unknown keyword comes after a good border, so a map filled row by row would already have
    // lost its old entries here.
    rangemaptest::expectSame(before, before.grid, c.what);
  }
  // One fewer of each fits.
  tooManyPoints.pop_back();
  EXPECT_EQ(orvane::updateMap(gridOf(tooManyPoints)), kMaxMapEntries);
  // Takes off the last name together with its point.
  tooManyNames.resize(tooManyNames.size() - 2);
  EXPECT_EQ(orvane::updateMap(gridOf(tooManyNames)), kMaxMapNames);
  EXPECT_EQ(Globals::MapNames[255], "p254");
}
