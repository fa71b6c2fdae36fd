/*
 * Turns the elements of another range file into grid rows that fit this map. The lines are read up
 * to the end first, then searched for the reference, and then converted one by one in a pass where
 * each keyword sets how the value lines after it are treated. The grid is touched last, once all
 * the rows exist.
 */
#include "mapeditor/core/rangeappend.h"

#include "mapeditor/core/geoconvert.h"
#include "mapeditor/core/rangeline.h"
#include "model/errors.h"
#include "model/textreader.h"

namespace orvane {

std::vector<MapGridRow> readAppendRows(const std::string& path, const TMapRef& own) {
  TextReader reader = TextReader::fromFile(path);
  double towerX = 0;
  double towerY = 0;
  readRangeTower(reader, towerX, towerY);
  const std::vector<NumberedRangeLine> lines = readRangeElements(reader);

  TMapRef file;
  // The search runs before the conversion because elements may stand ahead of the block in the
  // file. The first block found is the one used.
  for (size_t i = 0; i < lines.size() && !file.Defined; ++i)
    if (lines[i].line.lineClass == RangeLineClass::Keyword && lines[i].line.kind == kKindReference)
      readRangeReference(lines, i, path, file);
  if (!file.Defined)
    throw FormatError(path, reader.lineNo(),
                      "no \"Reference:\" block, so its map cannot be placed on this one");

  enum class Mode { Points, Sector, Skip };
  Mode mode = Mode::Points;
  int sectorRow = 0;
  int skipValues = 0;  // the value lines of a "Tower:" or "Reference:" still to skip
  std::vector<MapGridRow> rows;
  for (const NumberedRangeLine& numbered : lines) {
    const RangeLine& line = numbered.line;
    if (line.lineClass == RangeLineClass::Tower || line.lineClass == RangeLineClass::Keyword) {
      // A new keyword ends any skipping still pending from the one before.
      skipValues = 0;
      if (line.lineClass == RangeLineClass::Tower || line.kind == kKindReference) {
        skipValues = line.lineClass == RangeLineClass::Tower ? 1 : 2;
        mode = Mode::Points;
      } else if (line.kind == kKindMCTrace || line.kind == kKindMCImpact) {
        // Drops the value lines up to the next keyword or "Tower:".
        mode = Mode::Skip;
      } else {
        rows.push_back(keywordRow(rangeKeyword(line.kind), line.name));
        mode = line.kind == kKindSector ? Mode::Sector : Mode::Points;
        sectorRow = 0;
      }
      continue;
    }
    if (skipValues > 0) {
      --skipValues;
      continue;
    }
    if (mode == Mode::Skip) continue;
    double x = rangeValue(line.first);
    // sectorRow counts up in Sector mode alone, since the test stops early for points. For a
    // sector it runs 0, 1, 2, and the row at 1, the centre, is converted.
    double y = rangeValue(line.second);
    // A sector's first row holds bearings and its third the radius: no places.
    const bool place = mode == Mode::Points || sectorRow++ == 1;
    if (place) {
      xy2latlong(x, y, file);
      latlong2xy(x, y, own);
    }
    rows.push_back(valueRow(x, y));
  }
  return rows;
}

void appendRangeFile(const std::string& path, MapGrid& grid) {
  if (!Globals::MapRef.Defined)
    throw OrvaneError(path + ": this map has no reference point to place the appended map by");
  // If reading throws, the insert below is not reached and the grid keeps its rows.
  std::vector<MapGridRow> rows = readAppendRows(path, Globals::MapRef);
  grid.rows.insert(grid.rows.end(), rows.begin(), rows.end());
}

}  // namespace orvane
