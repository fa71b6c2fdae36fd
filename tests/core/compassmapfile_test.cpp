// The compass plot's Load Map reader: the example field, its line rules, and
// damaged files that raise an error and change nothing.
#include "mapeditor/core/compassmapfile.h"

#include <gtest/gtest.h>

#include "mapeditor/core/mapgrid.h"
#include "mapeditor/core/rangefile.h"
#include "mapeditor/core/updatemap.h"
#include "model/errors.h"
#include "testfiles.h"

using namespace orvane;

namespace {

const std::string kField = std::string(ORVANE_FIXTURE_DIR) + "/compass/field.RAN";

std::string lines(std::initializer_list<const char*> ls) {
  std::string out;
  for (const char* l : ls) out += std::string(l) + "\r\n";
  return out;
}

TEST(CompassMapFile, ExampleField) {
  const LoadedMap m = readCompassMapFile(kField);
  EXPECT_DOUBLE_EQ(m.towerX, 1000);
  EXPECT_DOUBLE_EQ(m.towerY, 2000);
  ASSERT_TRUE(m.hasReference);
  EXPECT_DOUBLE_EQ(m.ref.X, 1000);
  EXPECT_DOUBLE_EQ(m.ref.Y, 2000);
  EXPECT_DOUBLE_EQ(m.ref.Longitude, -106.5);
  EXPECT_DOUBLE_EQ(m.ref.Latitude, 33);
  EXPECT_TRUE(m.ref.Defined);
  // Reference 2, border 5, road 3, structure 5, water 4, point 1, trace 3,
  // sector 3, mark 1.
  ASSERT_EQ(m.count, 27);
  const TMap& map = *m.map;
  // The first entry of an element holds its kind and the later ones 100 more: the border of five
  // points is 1 and then 101 four times. The reference uses 50 and 150.
  const int kinds[] = {50,  150, 1,   101, 101, 101, 101, 2,   102, 102, 3,   103, 103, 103,
                       103, 4,   104, 104, 104, 5,   6,   106, 106, 9,   109, 109, 10};
  for (int i = 0; i < 27; ++i) EXPECT_EQ(map.Kind[static_cast<size_t>(i)], kinds[i]) << i;
  // Relative to the tower, but a sector as typed.
  EXPECT_DOUBLE_EQ(map.X[2], -3000);
  EXPECT_DOUBLE_EQ(map.Y[2], -3000);
  // The tower is subtracted from the second reference line as well, although it holds longitude
  // and latitude: -106.5 - 1000 = -1106.5. The values as typed are kept in m.ref.
  EXPECT_DOUBLE_EQ(map.X[1], -106.5 - 1000);
  // Entries 23 to 25 are the sector. Less the tower's 1000 this one would be -800.
  EXPECT_DOUBLE_EQ(map.X[23], 200);
  EXPECT_DOUBLE_EQ(map.Y[23], 250);
  EXPECT_DOUBLE_EQ(map.X[24], 1000);
  EXPECT_DOUBLE_EQ(map.X[25], 800);
  EXPECT_EQ(m.names[1], "Field");
  EXPECT_EQ(m.names[2], "Access Road");
  EXPECT_EQ(m.names[7], "Spectators");
  EXPECT_EQ(m.names[8], "Pad");
  EXPECT_EQ(m.names[0], "");
  EXPECT_EQ(map.NameIndex[0], 0);  // the reference comes before any name
  // Names count from 1 in the order of the headers, and entry 0 stays empty for elements without a
  // name. The mark is the eighth header, so its index is 8.
  EXPECT_EQ(map.NameIndex[2], 1);
  EXPECT_EQ(map.NameIndex[26], 8);
}

// The compass plot's Load Map gives the map the editor's Load and Update Map
// give, with the same names, tower and reference.
TEST(CompassMapFile, SameMapAsLoadAndUpdateMap) {
  const std::string path = std::string(ORVANE_SOURCE_DIR) + "/data/maps/CLUBFIELD.RAN";
  const LoadedMap m = readCompassMapFile(path);
  MapGrid grid;
  loadRangeFile(path, grid);
  // updateMap fills the shared map from the grid and returns its number of entries, so it has to
  // run before the comparisons with Globals below.
  ASSERT_EQ(updateMap(grid), m.count);
  ASSERT_GT(m.count, 20);
  for (int j = 0; j < m.count; ++j) {
    const size_t i = static_cast<size_t>(j);
    EXPECT_EQ(m.map->Kind[i], Globals::RangeMap.Kind[i]) << j;
    EXPECT_EQ(m.map->NameIndex[i], Globals::RangeMap.NameIndex[i]) << j;
    EXPECT_DOUBLE_EQ(m.map->X[i], Globals::RangeMap.X[i]) << j;
    EXPECT_DOUBLE_EQ(m.map->Y[i], Globals::RangeMap.Y[i]) << j;
  }
  EXPECT_EQ(m.names, Globals::MapNames);
  EXPECT_DOUBLE_EQ(m.towerX, Globals::TowerX);
  EXPECT_DOUBLE_EQ(m.towerY, Globals::TowerY);
  ASSERT_TRUE(m.hasReference);
  EXPECT_TRUE(Globals::MapRef.Defined);
  EXPECT_DOUBLE_EQ(m.ref.X, Globals::MapRef.X);
  EXPECT_DOUBLE_EQ(m.ref.Y, Globals::MapRef.Y);
  EXPECT_DOUBLE_EQ(m.ref.Longitude, Globals::MapRef.Longitude);
  EXPECT_DOUBLE_EQ(m.ref.Latitude, Globals::MapRef.Latitude);
  // Empties the shared map and reference again, so that a later test does not start with this
  // field.
  Globals::MapCount = 0;
  Globals::MapRef = TMapRef{};
}

TEST(CompassMapFile, LineRules) {
  const LoadedMap m = readCompassMapText(lines({"header",
                                                "junk: before the tower",
                                                "Tower: ignored",
                                                "10 20",
                                                "Point: A",
                                                "",
                                                "12.5 3",
                                                "110 120",
                                                "130 140",
                                                "Road: first",
                                                "Water: second",
                                                "20 30",
                                                "Sector: Big Field",
                                                "300 60",
                                                "10 20",
                                                "  500 7",
                                                "End: and more",
                                                "End:",
                                                "Border: after the end",
                                                "1 2"}),
                                         "t.RAN");
  ASSERT_EQ(m.count, 8);
  const TMap& map = *m.map;
  // A point with three value lines: 5, 50, 150; an empty line adds nothing.
  EXPECT_EQ(map.Kind[0], 5);
  EXPECT_EQ(map.Kind[1], 50);
  EXPECT_EQ(map.Kind[2], 150);
  EXPECT_DOUBLE_EQ(map.X[0], 2.5);
  EXPECT_DOUBLE_EQ(map.Y[0], -17);
  // A header followed by a header: the later sets the kind, both take a name.
  EXPECT_EQ(map.Kind[3], 4);
  // The names are A, first, second and Big Field. The road has no value lines but still uses up
  // name 2, so the water entry points to name 3.
  EXPECT_EQ(map.NameIndex[3], 3);
  EXPECT_EQ(m.names[2], "first");
  EXPECT_EQ(m.names[4], "Big Field");
  EXPECT_EQ(map.Kind[4], 9);
  EXPECT_DOUBLE_EQ(map.X[4], 300);
  // Leading blanks do not stop a value line from being read.
  EXPECT_DOUBLE_EQ(map.X[6], 500);
  // "End:" that goes on is a value line; only the bare "End:" ends.
  EXPECT_EQ(map.Kind[7], 109);
  // Text that is no number reads as 0 in an element's value line, whereas the tower and the
  // reference raise an error for it. The line belongs to the sector, so the tower is not
  // subtracted and 0 stays 0 instead of -10.
  EXPECT_DOUBLE_EQ(map.X[7], 0);
  EXPECT_DOUBLE_EQ(map.Y[7], 0);
  EXPECT_FALSE(m.hasReference);
}

TEST(CompassMapFile, NameAfterABareColonIsEmpty) {
  const LoadedMap m = readCompassMapText(lines({"Tower:", "0 0", "Mark:", "1 1"}), "t.RAN");
  EXPECT_EQ(m.names[1], "");
  EXPECT_EQ(m.count, 1);
}

TEST(CompassMapFile, DamagedFilesRaiseAnError) {
  std::string manyNames = lines({"Tower:", "0 0"});
  for (int i = 0; i < 256; ++i) manyNames += "Point: p\r\n1 1\r\n";
  std::string manyEntries = lines({"Tower:", "0 0", "Border: b"});
  for (int i = 0; i < 11002; ++i) manyEntries += "1 1\r\n";
  struct Case {
    const char* what;
    std::string text;
    int line;
  } cases[] = {
      {"no tower", lines({"ORVANE Range Definition File", "Border: b", "1 2"}), 3},
      {"nothing after the tower", lines({"head", "Tower: "}), 2},
      {"a tower that is no number", lines({"Tower: ", "x 1", "End:"}), 2},
      {"a point before any element", lines({"Tower: ", "0 0", "5 5"}), 3},
      {"a reference without its lines", lines({"Tower: ", "0 0", "Reference: ", "1 2", "Border: b", "3 4"}),
       5},
      {"a reference at the end", lines({"Tower: ", "0 0", "Reference: ", "1 2", "End:"}), 3},
      {"a reference that is no number", lines({"Tower: ", "0 0", "Reference: ", "1 2", "east 3"}), 5},
      {"256 names", manyNames, 513},
      {"11002 entries", manyEntries, 11005},
  };
  for (const Case& c : cases) {
    try {
      readCompassMapText(c.text, "bad.RAN");
      // Reached only when the reader accepts the damaged text. An exception of another type is not
      // caught here and fails the test as well.
      ADD_FAILURE() << c.what << ": no error";
    } catch (const FormatError& e) {
      EXPECT_EQ(e.fileName(), "bad.RAN") << c.what;
      EXPECT_EQ(e.lineNo(), c.line) << c.what << ": " << e.what();
    }
  }
  // A file that cannot be opened raises FileError, not the FormatError of a damaged one, since
  // there is no line to name.
  EXPECT_THROW(readCompassMapFile("/nonexistent/x.RAN"), FileError);
}

TEST(CompassMapFile, CommitKeepsTheReferenceOfAFileWithoutOne) {
  Globals::MapRef = TMapRef{};
  Globals::MapRef.Latitude = 56;
  Globals::MapRef.Defined = true;
  // This text has no reference, so the commit replaces map, tower and names but must leave the
  // latitude 56 set above.
  commitCompassMap(readCompassMapText(lines({"Tower:", "5 6", "Border: b", "1 2", "3 4"}), "t.RAN"));
  EXPECT_EQ(Globals::MapCount, 2);
  EXPECT_DOUBLE_EQ(Globals::TowerX, 5);
  EXPECT_EQ(Globals::MapNames[1], "b");
  EXPECT_DOUBLE_EQ(Globals::MapRef.Latitude, 56);
  // This file brings its own reference, so now the shared one is replaced and the latitude goes
  // from 56 to 33.
  commitCompassMap(readCompassMapFile(kField));
  EXPECT_EQ(Globals::MapCount, 27);
  EXPECT_DOUBLE_EQ(Globals::MapRef.Latitude, 33);
  Globals::MapCount = 0;
  Globals::MapRef = TMapRef{};
}

}  // namespace
