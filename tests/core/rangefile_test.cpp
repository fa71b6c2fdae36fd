/*
 * Checks loading a range file into a grid and saving it back. A load skips lines up to the tower,
 * puts the tower and any reference into the fixed rows at the top and into Globals, and turns the
 * other lines up to "End:" into one row each. A save writes the grid out again, and a loaded
 * example map must come back byte for byte. The failure tests ask for all or nothing: a refused
 * load leaves grid and shared map alone, and a refused save leaves the old file alone.
 */
#include "mapeditor/core/rangefile.h"

#include <gtest/gtest.h>

#include "mapeditor/core/updatemap.h"
#include "model/errors.h"
#include "rangemaptest.h"

using orvane::MapGrid;
using orvane::MapGridRow;
using rangemaptest::MapState;

namespace {

// A save writes this line first, but a load does not insist on it: a file that begins with
// "anything" loads as well.
const std::string kHeader = "ORVANE Range Definition File\r\n";

class RangeFile : public rangemaptest::RangeMapTest {};

}  // namespace

TEST_F(RangeFile, ANewMapSavesAsFiveLines) {
  const std::string p = path("NEW.RAN");
  // A new map has no reference and one Border element without values. Its tower is written as 0.0
  // 0.0, not with the four decimals a load gives its cells.
  orvane::saveRangeFile(orvane::newMapGrid(), p);
  EXPECT_EQ(testfiles::readFile(p), kHeader + "Tower: \r\n0.0 0.0\r\nBorder: \r\nEnd:\r\n");
}

TEST_F(RangeFile, TheExampleMapSavedLoadedAndSavedStaysByteIdentical) {
  const std::string original = testfiles::readFile(rangemaptest::exampleMapPath());
  MapGrid grid;
  orvane::loadRangeFile(rangemaptest::exampleMapPath(), grid);
  // Tower and its position, then Reference with its position and its degrees: five rows. Without a
  // reference only the first two are fixed.
  EXPECT_EQ(grid.fixedRows, 5);
  EXPECT_EQ(Globals::TowerX, 250);
  EXPECT_EQ(Globals::TowerY, -150);
  EXPECT_TRUE(Globals::MapRef.Defined);
  EXPECT_EQ(Globals::MapRef.Longitude, 9);
  EXPECT_EQ(Globals::MapRef.Latitude, 56);
  EXPECT_EQ(Globals::MapCount, 0);

  const std::string first = path("FIRST.RAN");
  orvane::saveRangeFile(grid, first);
  EXPECT_EQ(testfiles::readFile(first), original);
  MapGrid again;
  orvane::loadRangeFile(first, again);
  EXPECT_EQ(again.rows, grid.rows);
  const std::string second = path("SECOND.RAN");
  orvane::saveRangeFile(again, second);
  EXPECT_EQ(testfiles::readFile(second), original);
}

// One line between the tower and "End:" and the grid row it gives.
TEST_F(RangeFile, LoadTurnsEachLineIntoOneRow) {
  // A keyword counts only at the very start of a line, and its name begins after the colon and one
  // more character, so "Road:x" loses its x and a second blank is kept. Any other line is read as
  // two numbers, with 0 for a word that is not a number or is absent: "Tower: 5 6" gives 0 and 5,
  // and the 6 is dropped. "End: 7 8" goes the same way and does not end the load.
  const struct {
    const char* line;
    MapGridRow row;
  } cases[] = {
      {"12.5 3", {"", " 12.5000", "  3.0000"}},
      {"  1e3   -2.5E-1 rest", {"", "1000.0000", " -0.2500"}},
      {" Border: indented", {"", "  0.0000", "  0.0000"}},
      {"Foo: 3", {"", "  0.0000", "  3.0000"}},
      {"Tower: 5 6", {"", "  0.0000", "  5.0000"}},
      {"End: 7 8", {"", "  0.0000", "  7.0000"}},
      {"12abc 4", {"", "  0.0000", "  4.0000"}},
      {"- .", {"", "  0.0000", "  0.0000"}},
      {"7", {"", "  7.0000", "  0.0000"}},
      {"Road:", {"Road:", "", ""}},
      {"Road:x", {"Road:", "", ""}},
      {"Road:  two  blanks ", {"Road:", " two  blanks ", ""}},
      {"Water: \xC3\x84ngsee \xff", {"Water:", "\xC3\x84ngsee \xff", ""}},
      {"Sector: a: b", {"Sector:", "a: b", ""}},
      {"$MCT: ", {"$MCT:", "", ""}},
  };
  for (const auto& c : cases) {
    MapGrid grid;
    orvane::loadRangeFile(file("ONE.RAN", kHeader + "Tower: \r\n1 2\r\n" + c.line + "\r\nEnd:\r\n"), grid);
    // The tower takes rows 0 and 1, so the line under test must be row 2. ASSERT keeps the next
    // check from indexing a row that is not there.
    ASSERT_EQ(grid.rowCount(), 3) << c.line;
    EXPECT_EQ(grid.rows[2], c.row) << c.line;
    EXPECT_EQ(grid.fixedRows, 2);
  }
}

TEST_F(RangeFile, LoadSkipsTheHeadReadsTheTowerFreeFormatAndStopsAtEnd) {
  // LF lines, a tower position across two lines, lines after "End:".
  MapGrid grid;
  // The two tower numbers may stand on separate lines: 100 and 50 are taken and "rest" is dropped,
  // as is the text after "Tower:".
  orvane::loadRangeFile(file("LF.RAN",
                             "anything\nBorder: before the tower\nTower: kept nowhere\n  100\n 50 rest\n"
                             "Border: b\n1 2\nEnd:\nRoad: after\n3 4\n"),
                        grid);
  const std::vector<MapGridRow> rows = {
      {"Tower:", "", ""}, {"", "100.0000", " 50.0000"}, {"Border:", "b", ""}, {"", "  1.0000", "  2.0000"}};
  EXPECT_EQ(grid.rows, rows);
  EXPECT_EQ(Globals::TowerX, 100);
  EXPECT_EQ(Globals::TowerY, 50);
  EXPECT_FALSE(Globals::MapRef.Defined);
}

TEST_F(RangeFile, LoadMovesTheReferenceBlockUpAndKeepsItsDegreesToSixDecimals) {
  MapGrid grid;
  orvane::loadRangeFile(
      file("REF.RAN", kHeader + "Tower: \r\n0 0\r\nBorder: b\r\n1 2\r\nReference: r\r\n"
                                "300.25 -40\r\n9.123456 56.654321\r\nMark: m\r\n5 6\r\nEnd:\r\n"),
      grid);
  // The reference block moves ahead of Border although the file has it later, and its name "r" is
  // lost. Longitude comes before latitude in the degrees row.
  const std::vector<MapGridRow> rows = {{"Tower:", "", ""},
                                        {"", "  0.0000", "  0.0000"},
                                        {"Reference:", "", ""},
                                        {"", "300.2500", "-40.0000"},
                                        {"", " 9.123456", "56.654321"},
                                        {"Border:", "b", ""},
                                        {"", "  1.0000", "  2.0000"},
                                        {"Mark:", "m", ""},
                                        {"", "  5.0000", "  6.0000"}};
  EXPECT_EQ(grid.rows, rows);
  EXPECT_EQ(grid.fixedRows, 5);
  EXPECT_TRUE(Globals::MapRef.Defined);
  EXPECT_EQ(Globals::MapRef.X, 300.25);
  EXPECT_EQ(Globals::MapRef.Y, -40);
  EXPECT_EQ(Globals::MapRef.Longitude, 9.123456);
  EXPECT_EQ(Globals::MapRef.Latitude, 56.654321);
}

TEST_F(RangeFile, ADamagedFileChangesNothing) {
  MapGrid grid;
  orvane::loadRangeFile(rangemaptest::exampleMapPath(), grid);
  // expectSame compares map entries only up to the captured count, so the map is filled before the
  // state is taken.
  ASSERT_GT(orvane::updateMap(grid), 0);
  const MapState before(grid);

  const struct {
    const char* what;
    std::string text;
    int line;  // 0: no line named
  } cases[] = {
      {"no tower", kHeader + "Border: b\r\n1 2\r\nEnd:\r\n", 4},
      {"tower as last line", kHeader + "Tower: \r\n", 2},
      {"tower position not numbers", kHeader + "Tower: \r\nabc 1\r\nEnd:\r\n", 3},
      {"End: after the tower", kHeader + "Tower: \r\nEnd:\r\n", 3},
      {"reference without rows", kHeader + "Tower: \r\n0 0\r\nReference: \r\nEnd:\r\n", 4},
      {"reference with one row", kHeader + "Tower: \r\n0 0\r\nReference: \r\n1 2\r\nBorder: b\r\nEnd:\r\n",
       6},
      {"reference degrees not numbers", kHeader + "Tower: \r\n0 0\r\nReference: \r\n1 2\r\n9 x\r\nEnd:\r\n",
       6},
      {"second reference damaged",
       kHeader + "Tower: \r\n0 0\r\nReference: \r\n1 2\r\n9 56\r\nReference: \r\n1 2\r\nEnd:\r\n", 7},
  };
  for (const auto& c : cases) {
    const std::string p = file("BAD.RAN", c.text);
    try {
      orvane::loadRangeFile(p, grid);
      ADD_FAILURE() << c.what << ": loaded";
    } catch (const orvane::FormatError& e) {
      EXPECT_EQ(e.fileName(), p) << c.what;
      EXPECT_EQ(e.lineNo(), c.line) << c.what << ": " << e.what();
    }
    rangemaptest::expectSame(before, grid, c.what);
  }
  EXPECT_THROW(orvane::loadRangeFile(path("MISSING.RAN"), grid), orvane::FileError);
  rangemaptest::expectSame(before, grid, "missing file");
}

TEST_F(RangeFile, SaveRefusesARowThatWouldNotReadBackAndKeepsTheOldFile) {
  MapGrid example;
  orvane::loadRangeFile(rangemaptest::exampleMapPath(), example);
  // Messages count rows from 1, so bad cells at index 7 are reported as row 8. An emptied row is
  // reported at its keyword instead: index 4 gives row 3, the Reference row. The blank after the
  // number keeps "row 1 " from matching row 12.
  const struct {
    const char* what;
    int row;  // 0-based row to change
    MapGridRow cells;
    const char* named;
  } cases[] = {
      {"text in a value row", 7, {"", "abc", "12"}, "row 8 "},
      {"one number", 7, {"", "12", ""}, "row 8 "},
      {"trailing blank", 7, {"", "12", "3 "}, "row 8 "},
      {"empty tower row", 1, {"", "", ""}, "row 1 "},
      {"no tower keyword", 0, {"", "", ""}, "no \"Tower:\" row"},
      {"tower row not numbers", 1, {"", "x", "1"}, "row 2 "},
      {"reference degrees emptied", 4, {"", "", ""}, "row 3 "},
  };
  const std::string p = file("KEEP.RAN", "old contents");
  for (const auto& c : cases) {
    MapGrid grid = example;
    grid.rows[static_cast<size_t>(c.row)] = c.cells;
    try {
      orvane::saveRangeFile(grid, p);
      ADD_FAILURE() << c.what << ": saved";
    } catch (const orvane::OrvaneError& e) {
      EXPECT_NE(std::string(e.what()).find(c.named), std::string::npos) << c.what << ": " << e.what();
    }
    EXPECT_EQ(testfiles::readFile(p), "old contents") << c.what;
  }
  // Empty value rows are left out, as before.
  MapGrid grid = example;
  grid.insertRows(7, 2);
  // This is one of the two inserted rows. A cell holding only blanks must count as empty too, or
  // the saved file would differ from the example.
  grid.rows[8] = {"", "  ", ""};
  orvane::saveRangeFile(grid, p);
  EXPECT_EQ(testfiles::readFile(p), testfiles::readFile(rangemaptest::exampleMapPath()));
}
