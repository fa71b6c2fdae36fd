/*
 * Builds the three-cell rows and moves them in and out of the grid by row number. Inserting and
 * removing leave fixedRows as it is, so a caller that changes the fixed block sets it as well, as
 * writeReferenceBlock does.
 */
#include "mapeditor/core/mapgrid.h"

#include <algorithm>

#include "model/textformat.h"

namespace orvane {

void MapGrid::insertRows(int at, int count) {
  at = std::clamp(at, 0, rowCount());
  // A negative count becomes 0 before the cast, which would otherwise turn it into a huge size.
  rows.insert(rows.begin() + at, static_cast<size_t>(std::max(count, 0)), MapGridRow{});
}

void MapGrid::removeRows(int at, int count) {
  if (at < 0 || at >= rowCount() || count <= 0) return;
  // With 6 rows, removing 4 from row 4 stops at 6.
  const int end = std::min(at + count, rowCount());
  rows.erase(rows.begin() + at, rows.begin() + end);
}

MapGrid newMapGrid() {
  MapGrid g;
  g.rows = {{"Tower:", "", ""}, {"", "0.0", "0.0"}, {"Border:", "", ""}, {}, {}, {}};
  g.fixedRows = 2;
  return g;
}

std::string coordinateCell(double v) { return formatFixed(v, 8, 4); }
std::string degreesCell(double v) { return formatFixed(v, 9, 6); }

MapGridRow keywordRow(const std::string& keyword, const std::string& name) { return {keyword, name, ""}; }
MapGridRow valueRow(double x, double y) { return {"", coordinateCell(x), coordinateCell(y)}; }

void writeReferenceBlock(MapGrid& grid, double x, double y, double longitude, double latitude) {
  grid.rows.at(2) = {"Reference:", "", ""};
  grid.rows.at(3) = valueRow(x, y);
  grid.rows.at(4) = {"", degreesCell(longitude), degreesCell(latitude)};
  grid.fixedRows = 5;
}

}  // namespace orvane
