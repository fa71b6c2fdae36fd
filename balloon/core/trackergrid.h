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

  // Rows read from an observation file remember the file and their line in
  // it, so that a message about a row can name both; the line moves with
  // the row when a row above is deleted. 0: the row was not read from a file.
  void setSource(const std::string& fileName) { sourceFile_ = fileName; }
  const std::string& sourceFile() const { return sourceFile_; }
  void setSourceLine(int row, int line);
  int sourceLine(int row) const;
  // A new layout: no row comes from a file any more.
  void forgetSource();

  bool operator==(const TrackerGrid&) const = default;

 private:
  int cols_;
  std::vector<std::vector<std::string>> cells_;  // [row][col]
  std::vector<int> sourceLines_;                 // [row]
  std::string sourceFile_;
};

// "Row 4" or "Rows 3 and 4", with the file and its lines when the rows were
// read from one: "Row 4 (SHEAR.OBS, line 16)".
std::string RowsText(const TrackerGrid& grid, const std::vector<int>& rows);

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
