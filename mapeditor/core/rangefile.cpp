/*
 * Converts between the grid and the text of a range file. Saving builds the whole text first,
 * checking each row on the way, and then hands it to the atomic write. Loading builds a separate
 * RangeFileMap, moves the reference block to its fixed place there, and copies the result into the
 * grid and the Globals at the end.
 */
#include "mapeditor/core/rangefile.h"

#include "mapeditor/core/rangeline.h"
#include "model/atomicfile.h"
#include "model/errors.h"
#include "model/textreader.h"

namespace orvane {

namespace {

// True for a cell without characters as well as for one of blanks.
bool isEmptyCell(const std::string& s) { return s.find_first_not_of(' ') == std::string::npos; }

[[noreturn]] void refuse(const std::string& fileName, int row, const std::string& what) {
  throw OrvaneError(fileName + ": row " + std::to_string(row + 1) + " of the map " + what +
                    "; the map was not saved");
}

}  // namespace

std::string rangeFileText(const MapGrid& grid, const std::string& fileName) {
  std::string out = "ORVANE Range Definition File\r\n";
  // The value rows a "Tower:" (one) or "Reference:" (two) row still needs, so
  // that the file reads back.
  int needed = 0;
  // Row of the keyword still waiting for numbers, so that a refusal names that row and not the one
  // where the lack was noticed.
  int neededBy = 0;
  bool tower = false;
  for (int r = 0; r < grid.rowCount(); ++r) {
    const MapGridRow& row = grid.rows[static_cast<size_t>(r)];
    if (!row[0].empty()) {
      // A "Reference:" row followed by one row of numbers and then "Mark:" arrives here with
      // needed at 1 and is refused.
      if (needed > 0)
        refuse(fileName, neededBy,
               "\"" + grid.rows[static_cast<size_t>(neededBy)][0] + "\" lacks its rows of two numbers");
      out += row[0] + " " + row[1] + "\r\n";
      tower = tower || row[0] == "Tower:";
      if (row[0] == "Tower:" || row[0] == "Reference:") {
        needed = row[0] == "Tower:" ? 1 : 2;
        neededBy = r;
      }
      continue;
    }
    double x = 0;
    double y = 0;
    if (readsAsNumber(row[1], x) && readsAsNumber(row[2], y)) {
      out += row[1] + " " + row[2] + "\r\n";
      // An empty row gives no line in the file and does not lower the count, so it may stand
      // between a keyword and its numbers.
      if (needed > 0) --needed;
    } else if (!(isEmptyCell(row[1]) && isEmptyCell(row[2]))) {
      refuse(fileName, r, "holds \"" + row[1] + "\" \"" + row[2] + "\", not two numbers");
    }
  }
  // The same check for a keyword whose rows are cut short by the end of the grid.
  if (needed > 0)
    refuse(fileName, neededBy,
           "\"" + grid.rows[static_cast<size_t>(neededBy)][0] + "\" lacks its rows of two numbers");
  if (!tower) throw OrvaneError(fileName + ": the map has no \"Tower:\" row; the map was not saved");
  out += "End:\r\n";
  return out;
}

void saveRangeFile(const MapGrid& grid, const std::string& path) {
  writeFileAtomically(path, rangeFileText(grid, path));
}

RangeFileMap readRangeFile(const std::string& path) {
  TextReader reader = TextReader::fromFile(path);
  RangeFileMap map;
  readRangeTower(reader, map.towerX, map.towerY);
  const std::vector<NumberedRangeLine> lines = readRangeElements(reader);

  MapGrid& grid = map.grid;
  grid.rows.reserve(lines.size() + 2);
  grid.rows.push_back(keywordRow("Tower:", ""));
  grid.rows.push_back(valueRow(map.towerX, map.towerY));
  // lines.size() stands for no reference found yet.
  size_t referenceLine = lines.size();
  for (size_t i = 0; i < lines.size(); ++i) {
    const RangeLine& line = lines[i].line;
    if (line.lineClass == RangeLineClass::Keyword) {
      grid.rows.push_back(keywordRow(rangeKeyword(line.kind), line.name));
      if (line.kind == kKindReference) {
        TMapRef unused;
        readRangeReference(lines, i, path, unused);  // every block must read back
        // The first block is the one that moves; later ones stay as ordinary rows.
        if (referenceLine == lines.size()) referenceLine = i;
      }
    } else {
      // A second "Tower:", an unknown colon word and "End:" going on are
      // value rows like any other.
      grid.rows.push_back(valueRow(rangeValue(line.first), rangeValue(line.second)));
    }
  }

  grid.fixedRows = 2;
  if (referenceLine < lines.size()) {
    // The block moves to rows 2 to 4; the reference takes the values as the
    // cells show them, so the grid and the reference agree.
    TMapRef ref;
    readRangeReference(lines, referenceLine, path, ref);
    const int at = static_cast<int>(referenceLine) + 2;
    grid.removeRows(at, 3);
    grid.insertRows(2, 3);
    writeReferenceBlock(grid, ref.X, ref.Y, ref.Longitude, ref.Latitude);
    // A longitude of 10.12345678 stands in its cell with six decimals, and the reference takes
    // that shorter value.
    readsAsNumber(grid.rows[3][1], ref.X);
    readsAsNumber(grid.rows[3][2], ref.Y);
    readsAsNumber(grid.rows[4][1], ref.Longitude);
    readsAsNumber(grid.rows[4][2], ref.Latitude);
    map.reference = ref;
  }
  return map;
}

void loadRangeFile(const std::string& path, MapGrid& grid) {
  // Whatever a damaged file throws comes from here, before the grid or the Globals change.
  RangeFileMap map = readRangeFile(path);
  grid = std::move(map.grid);
  Globals::TowerX = map.towerX;
  Globals::TowerY = map.towerY;
  if (map.reference.Defined)
    Globals::MapRef = map.reference;
  else
    Globals::MapRef.Defined = false;
  // Only the count is reset; the entries in RangeMap are not touched.
  Globals::MapCount = 0;
}

}  // namespace orvane
