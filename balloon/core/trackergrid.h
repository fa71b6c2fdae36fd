#pragma once
// The Balloon Tracker's grid without widgets: every cell a text as the window
// shows it. Row 0 holds the headers; in the observation layouts row 1 is the
// release and the observations follow from row 2. The window shows this grid
// and the commands work on it, so their results are texts.
#include <string>
#include <vector>

namespace orvane {

class TrackerGrid {
public:
  TrackerGrid(int cols = 3, int rows = 16);

  int colCount() const { return cols_; }
  int rowCount() const { return static_cast<int>(cells_.size()); }
  // Growing adds empty cells; shrinking drops the cells cut off.
  void setColCount(int cols);
  void setRowCount(int rows);
  // Grows the grid so that `row` is one of its rows.
  void ensureRow(int row);

  // Outside the grid a cell reads empty.
  const std::string& cell(int col, int row) const;
  // Throws RangeError outside the grid.
  void setCell(int col, int row, const std::string& text);

  void setHeaders(const std::vector<std::string>& headers);
  // Empties columns 0..cols-1 of the rows first..last (clipped to the grid).
  void clearCells(int cols, int firstRow, int lastRow);
  // Every row from `row` to the last but one takes the cells of the row below;
  // the last row becomes empty and the row count stays.
  void deleteRow(int row);
  // Every cell emptied, headers too.
  void clear();

  bool operator==(const TrackerGrid&) const = default;

private:
  int cols_;
  std::vector<std::vector<std::string>> cells_;  // [row][col]
};

// A cell that is a number and nothing else, but for leading blanks (the
// fixed forms the grid writes are right-aligned).
bool cleanNumber(const std::string& text, double& value);
// Whether the first `cells` cells of `row` are all clean numbers; their
// values go to `values` (filled as far as the first one that is not).
bool cleanNumbers(const TrackerGrid& grid, int row, int cells, double* values);

// The grid as text: one line a row, a blank, then every cell padded with
// blanks to 13 characters (a longer cell is not cut).
std::string GridText(const TrackerGrid& grid, const std::string& lineEnd);

}  // namespace orvane
