/*
 * Stores the tracker's table as rows of texts, with a parallel list that gives each row its line
 * in the source file. Whatever adds, drops or moves rows must treat both lists alike, or messages
 * would name the wrong line. The table never has less than one row and one column. Reading outside
 * it is harmless, while writing there throws. The free functions at the end turn cells into
 * numbers, and rows or the whole grid into text.
 */
#include "balloon/core/trackergrid.h"

#include <algorithm>

#include "model/errors.h"
#include "model/textformat.h"

namespace orvane {

namespace {
// Handed out by reference for cells outside the grid, so it has to outlive the call.
const std::string kEmpty;
}

// The width must be set before the rows are made, because setRowCount gives new rows cols_ cells.
TrackerGrid::TrackerGrid(int cols, int rows) : cols_(std::max(cols, 1)) { setRowCount(rows); }

void TrackerGrid::setColCount(int cols) {
  cols_ = std::max(cols, 1);
  for (auto& row : cells_) row.resize(static_cast<size_t>(cols_));
}

void TrackerGrid::setRowCount(int rows) {
  cells_.resize(static_cast<size_t>(std::max(rows, 1)), std::vector<std::string>(static_cast<size_t>(cols_)));
  sourceLines_.resize(cells_.size(), 0);
}

void TrackerGrid::ensureRow(int row) {
  // Never shrinks: on 16 rows, ensureRow(16) makes 17 and ensureRow(3) does nothing.
  if (row >= rowCount()) setRowCount(row + 1);
}

const std::string& TrackerGrid::cell(int col, int row) const {
  if (col < 0 || col >= cols_ || row < 0 || row >= rowCount()) return kEmpty;
  return cells_[static_cast<size_t>(row)][static_cast<size_t>(col)];
}

void TrackerGrid::setCell(int col, int row, const std::string& text) {
  if (col < 0 || col >= cols_ || row < 0 || row >= rowCount())
    throw RangeError("Grid cell " + std::to_string(col) + ", " + std::to_string(row) + " out of range");
  cells_[static_cast<size_t>(row)][static_cast<size_t>(col)] = text;
}

void TrackerGrid::setHeaders(const std::vector<std::string>& headers) {
  // Columns without a header are emptied and surplus headers are ignored, so the column count has
  // to be set first.
  for (int c = 0; c < cols_; ++c)
    setCell(c, 0, c < static_cast<int>(headers.size()) ? headers[static_cast<size_t>(c)] : std::string());
}

void TrackerGrid::clearCells(int cols, int firstRow, int lastRow) {
  for (int r = std::max(firstRow, 0); r <= std::min(lastRow, rowCount() - 1); ++r)
    for (int c = 0; c < std::min(cols, cols_); ++c)
      cells_[static_cast<size_t>(r)][static_cast<size_t>(c)].clear();
}

void TrackerGrid::deleteRow(int row) {
  if (row < 0 || row >= rowCount()) return;
  cells_.erase(cells_.begin() + row);
  // An empty row at the end makes up for the erased one and keeps the row count.
  cells_.emplace_back(static_cast<size_t>(cols_));
  sourceLines_.erase(sourceLines_.begin() + row);
  sourceLines_.push_back(0);
}

void TrackerGrid::clear() {
  for (auto& row : cells_)
    for (auto& c : row) c.clear();
}

void TrackerGrid::setSourceLine(int row, int line) {
  if (row < 0 || row >= rowCount()) throw RangeError("Grid row " + std::to_string(row) + " out of range");
  sourceLines_[static_cast<size_t>(row)] = line;
}

int TrackerGrid::sourceLine(int row) const {
  return row >= 0 && row < rowCount() ? sourceLines_[static_cast<size_t>(row)] : 0;
}

void TrackerGrid::forgetSource() {
  sourceFile_.clear();
  std::fill(sourceLines_.begin(), sourceLines_.end(), 0);
}

namespace {

// "4", "3 and 4", "2, 3 and 4".
std::string listed(const std::vector<int>& numbers) {
  std::string s;
  for (size_t i = 0; i < numbers.size(); ++i) {
    if (i > 0) s += i + 1 == numbers.size() ? " and " : ", ";
    s += std::to_string(numbers[i]);
  }
  return s;
}

}  // namespace

std::string RowsText(const TrackerGrid& grid, const std::vector<int>& rows) {
  std::string s = (rows.size() == 1 ? "Row " : "Rows ") + listed(rows);
  std::vector<int> lines;
  for (int r : rows)
    if (const int line = grid.sourceLine(r); line > 0) lines.push_back(line);
  if (!lines.empty() && !grid.sourceFile().empty())
    s += " (" + grid.sourceFile() + (lines.size() == 1 ? ", line " : ", lines ") + listed(lines) + ")";
  return s;
}

bool cleanNumber(const std::string& text, double& value) {
  const size_t start = text.find_first_not_of(' ');
  // An empty or all-blank cell is no number, and value stays untouched.
  if (start == std::string::npos) return false;
  return parseReal(text.substr(start), value);
}

bool cleanNumbers(const TrackerGrid& grid, int row, int cells, double* values) {
  // A column the grid lacks reads empty, so the row then counts as not numeric.
  for (int c = 0; c < cells; ++c)
    if (!cleanNumber(grid.cell(c, row), values[c])) return false;
  return true;
}

std::string GridText(const TrackerGrid& grid, const std::string& lineEnd) {
  std::string out;
  for (int r = 0; r < grid.rowCount(); ++r) {
    std::string line = " ";
    for (int c = 0; c < grid.colCount(); ++c) {
      const std::string& cell = grid.cell(c, r);
      line += cell;
      // The test also guards the subtraction, which is unsigned and would wrap for a longer cell.
      // "0.0" gets 10 blanks; a cell of 13 or more gets none and touches the next.
      if (cell.size() < 13) line.append(13 - cell.size(), ' ');
    }
    out += line + lineEnd;
  }
  return out;
}

}  // namespace orvane
