/*
 * Runs the map editor's row commands on a small grid and compares what they may touch: the grid
 * and the clipboard row as text, the fixed row count and the current row. sample() builds the
 * starting state and describe() turns the result into one string, so a failure message shows the
 * whole grid. The commands in the big table take their position from CurRow, which may also be -1
 * or one past the last row. The later tests cover appending a keyword, the new map and pasting
 * onto the tower row.
 */
#include "mapeditor/core/maprows.h"

#include <gtest/gtest.h>

#include <functional>
#include <sstream>

#include "mapeditor/core/maprebuild.h"
#include "mapeditor/core/mapreference.h"
#include "rangemaptest.h"

using orvane::MapEdit;
using orvane::MapGrid;

namespace {

class MapRows : public rangemaptest::RangeMapTest {};

// "Tower:,,;,0.0,0.0;..." : rows joined by ';', cells by ','.
std::string describe(const MapGrid& g) {
  // Each row adds at least its two commas, so s is non-empty after the first row and the separator
  // is not lost behind a row of blank cells: two blank rows give ",,;,,".
  std::string s;
  for (const auto& row : g.rows) {
    if (!s.empty()) s += ';';
    s += row[0] + "," + row[1] + "," + row[2];
  }
  return s;
}
std::string describe(const orvane::MapGridRow& r) { return r[0] + "," + r[1] + "," + r[2]; }

// The tower rows, a border "A" with two points: five rows, two fixed.
MapEdit sample(int curRow) {
  // The rows have indices 0 to 4, so curRow 5 stands one past the last. The clipboard's 7 and 8
  // occur nowhere in the grid, which makes a paste visible.
  MapEdit e;
  e.grid.rows = {
      {"Tower:", "", ""}, {"", "0.0", "0.0"}, {"Border:", "A", ""}, {"", "1", "2"}, {"", "3", "4"}};
  e.grid.fixedRows = 2;
  e.CurRow = curRow;
  e.RowClipboard = {"", "7", "8"};
  return e;
}

// The text of sample()'s grid. It has to change together with those rows, because the tests take
// it for the unchanged state.
const char* const kSample = "Tower:,,;,0.0,0.0;Border:,A,;,1,2;,3,4";

}  // namespace

TEST_F(MapRows, EachCommandActsOnlyOnARowThatExistsAndLeavesTheFixedRowsAlone) {
  using Command = std::function<bool(MapEdit&)>;
  const Command del = orvane::deleterow, cut = orvane::cutCurrentRow, copy = orvane::copyCurrentRow,
                pasteIn = orvane::pasteInCurrentRow, pasteNew = orvane::pasteAsNewRow,
                coordinate = orvane::insertCoordinate, mark = orvane::insertMark,
                sector = orvane::insertSector;
  const Command border = [](MapEdit& e) { return orvane::insertKeyword(e, "Border:"); };
  // An empty string can stand for unchanged because even a blank clipboard row reads ",,". Row 5
  // separates two kinds of command: delete, cut, copy and paste in need an existing row and refuse
  // it, while the inserting ones append there. An insertion at row 0 or 1 moves down to index 2,
  // behind the fixed rows.
  const struct {
    const char* name;
    Command command;
    int row;
    bool acts;
    std::string grid;       // "" : unchanged
    std::string clipboard;  // "" : unchanged
  } cases[] = {
      {"delete", del, -1, false, "", ""},
      {"delete", del, 5, false, "", ""},
      {"delete", del, 0, false, "", ""},
      {"delete", del, 1, false, "", ""},
      {"delete", del, 3, true, "Tower:,,;,0.0,0.0;Border:,A,;,3,4", ""},
      {"cut", cut, -1, false, "", ""},
      {"cut", cut, 5, false, "", ""},
      {"cut", cut, 0, false, "", ""},
      {"cut", cut, 3, true, "Tower:,,;,0.0,0.0;Border:,A,;,3,4", ",1,2"},
      {"copy", copy, -1, false, "", ""},
      {"copy", copy, 5, false, "", ""},
      {"copy", copy, 1, true, "", ",0.0,0.0"},
      {"copy", copy, 3, true, "", ",1,2"},
      {"paste in", pasteIn, -1, false, "", ""},
      {"paste in", pasteIn, 5, false, "", ""},
      {"paste in", pasteIn, 1, false, "", ""},
      {"paste in", pasteIn, 3, true, "Tower:,,;,0.0,0.0;Border:,A,;,7,8;,3,4", ""},
      {"paste new", pasteNew, -1, false, "", ""},
      {"paste new", pasteNew, 5, true, std::string(kSample) + ";,7,8", ""},
      {"paste new", pasteNew, 0, true, "Tower:,,;,0.0,0.0;,7,8;Border:,A,;,1,2;,3,4", ""},
      {"paste new", pasteNew, 3, true, "Tower:,,;,0.0,0.0;Border:,A,;,7,8;,1,2;,3,4", ""},
      {"coordinate", coordinate, -1, false, "", ""},
      {"coordinate", coordinate, 6, false, "", ""},
      {"coordinate", coordinate, 5, true, std::string(kSample) + ";,0.0,0.0", ""},
      {"coordinate", coordinate, 1, true, "Tower:,,;,0.0,0.0;,0.0,0.0;Border:,A,;,1,2;,3,4", ""},
      {"coordinate", coordinate, 3, true, "Tower:,,;,0.0,0.0;Border:,A,;,0.0,0.0;,1,2;,3,4", ""},
      {"border", border, -1, false, "", ""},
      {"border", border, 5, true, std::string(kSample) + ";Border:,,", ""},
      {"border", border, 0, true, "Tower:,,;,0.0,0.0;Border:,,;Border:,A,;,1,2;,3,4", ""},
      {"border", border, 4, true, "Tower:,,;,0.0,0.0;Border:,A,;,1,2;Border:,,;,3,4", ""},
      {"mark", mark, -1, false, "", ""},
      {"mark", mark, 5, true, std::string(kSample) + ";Mark:,,;,,", ""},
      {"mark", mark, 1, true, "Tower:,,;,0.0,0.0;Mark:,,;,,;Border:,A,;,1,2;,3,4", ""},
      {"sector", sector, 3, true, "Tower:,,;,0.0,0.0;Border:,A,;Sector:,,;,,;,,;,,;,1,2;,3,4", ""},
      {"sector", sector, 5, true, std::string(kSample) + ";Sector:,,;,,;,,;,,", ""},
  };
  for (const auto& c : cases) {
    MapEdit e = sample(c.row);
    const std::string what = std::string(c.name) + " at row " + std::to_string(c.row);
    EXPECT_EQ(c.command(e), c.acts) << what;
    EXPECT_EQ(describe(e.grid), c.grid.empty() ? std::string(kSample) : c.grid) << what;
    EXPECT_EQ(describe(e.RowClipboard), c.clipboard.empty() ? std::string(",7,8") : c.clipboard) << what;
    EXPECT_EQ(e.grid.fixedRows, 2) << what;
    EXPECT_EQ(e.CurRow, c.row) << what << ": the noted row stays";
  }
}

TEST_F(MapRows, AppendNewAddsTheKeywordAfterTheLastRowWhereverTheNotedRowIs) {
  for (int row : {-1, 0, 3, 5}) {
    MapEdit e = sample(row);
    orvane::appendKeyword(e, "Trace:");
    EXPECT_EQ(describe(e.grid), std::string(kSample) + ";Trace:,,") << row;
    EXPECT_EQ(e.CurRow, 6) << "one past the new last row";
  }
}

TEST_F(MapRows, ANewMapHasSixRowsAndItsNotedRowOnePastTheLastSoCoordinateAppends) {
  MapEdit e;
  // Set beforehand so that the check below shows that createnewmap clears it.
  Globals::MapRef.Defined = true;
  orvane::createnewmap(e);
  EXPECT_EQ(describe(e.grid), "Tower:,,;,0.0,0.0;Border:,,;,,;,,;,,");
  EXPECT_EQ(e.grid.fixedRows, 2);
  EXPECT_EQ(e.CurRow, 6);
  EXPECT_EQ(e.CurCol, 1);
  EXPECT_FALSE(Globals::MapRef.Defined);
  // Deleting or cutting "the row after the last" takes nothing.
  EXPECT_FALSE(orvane::deleterow(e));
  // Both refusals have to be tried before the insertion, after which row 6 exists.
  EXPECT_FALSE(orvane::cutCurrentRow(e));
  EXPECT_TRUE(orvane::insertCoordinate(e));
  EXPECT_EQ(describe(e.grid), "Tower:,,;,0.0,0.0;Border:,,;,,;,,;,,;,0.0,0.0");
}

TEST_F(MapRows, PasteAsTowerPositionTakesTwoNumbersInTenFourAndKeepsTheTowerRowAValueRow) {
  // Both cells must be numbers or nothing changes: with "1" and "x" even the valid first number
  // stays as written. Accepted numbers take ten characters with four decimals, so 7 becomes four
  // spaces and 7.0000, in the clipboard too.
  const struct {
    orvane::MapGridRow clipboard;
    std::string tower;      // row 1 afterwards
    std::string clipAfter;  // the clipboard afterwards
  } cases[] = {
      {{"", "7", "-8.5"}, ",    7.0000,   -8.5000", ",    7.0000,   -8.5000"},
      {{"Border:", "12", "3"}, ",   12.0000,    3.0000", "Border:,   12.0000,    3.0000"},
      {{"Border:", "A", ""}, ",0.0,0.0", "Border:,A,"},
      {{"", "1", "x"}, ",0.0,0.0", ",1,x"},
  };
  for (const auto& c : cases) {
    MapEdit e = sample(3);
    e.RowClipboard = c.clipboard;
    // The expected return value follows from the tower text: a row still at 0.0,0.0 means the
    // paste was refused.
    EXPECT_EQ(orvane::pasteAsTowerPosition(e), c.tower != ",0.0,0.0") << describe(c.clipboard);
    EXPECT_EQ(describe(e.grid.rows[1]), c.tower) << describe(c.clipboard);
    EXPECT_EQ(describe(e.RowClipboard), c.clipAfter);
    EXPECT_EQ(e.grid.rows[0][0], "Tower:");
  }
}
