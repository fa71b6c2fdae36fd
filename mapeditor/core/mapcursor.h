#pragma once
// How Tab, Shift+Tab and the arrow keys move the editor's noted cell over a
// grid of `cols` columns and `rows` rows: Tab runs along a row and on to the
// next, but never past the last row; Shift+Tab runs back and wraps from the
// top to the last cell; the arrows stop at the borders (Up at row 1).
namespace orvane {

enum class GridKey { Tab, ShiftTab, Left, Right, Up, Down };

void moveNotedCell(GridKey key, int& row, int& col, int cols, int rows);

}  // namespace orvane
