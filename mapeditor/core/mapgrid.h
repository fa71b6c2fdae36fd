#pragma once
// The map editor's table without the widget: rows of three text cells
// (keyword; name or first value; second value) and the count of fixed rows.
// Row 0 is "Tower:", row 1 the tower position and, with a reference, rows 2 to
// 4 the reference block. Numbers the program writes into cells are (8:4), the
// reference's longitude and latitude (9:6); typed numbers stand as typed.
#include <array>
#include <string>
#include <vector>

namespace orvane {

using MapGridRow = std::array<std::string, 3>;

struct MapGrid {
  std::vector<MapGridRow> rows;
  int fixedRows = 2;

  int rowCount() const { return static_cast<int>(rows.size()); }
  // Empty rows put in at row `at` (rows from there on move down).
  void insertRows(int at, int count);
  // Rows at..at+count-1 taken out (the rows below move up).
  void removeRows(int at, int count);
};

// A new map: tower at "0.0" "0.0", a "Border:" row and three empty value rows.
MapGrid newMapGrid();

std::string coordinateCell(double v);  // (8:4)
std::string degreesCell(double v);     // (9:6)

// Rows as Load and Append write them: a keyword row (empty second value cell)
// and a value row of two coordinates.
MapGridRow keywordRow(const std::string& keyword, const std::string& name);
MapGridRow valueRow(double x, double y);

// Writes the reference block at rows 2 to 4 (the rows must exist): the
// keyword, X and Y in (8:4), longitude and latitude in (9:6); five fixed rows.
void writeReferenceBlock(MapGrid& grid, double x, double y, double longitude, double latitude);

}  // namespace orvane
