/*
 * Moves the noted cell by changing the caller's row and col in place, one case a key, both counted
 * from 0.
 */
#include "mapeditor/core/mapcursor.h"

#include <algorithm>

namespace orvane {

void moveNotedCell(GridKey key, int& row, int& col, int cols, int rows) {
  switch (key) {
    case GridKey::Tab:
      if (++col > cols - 1) {
        col = 0;
        row = std::min(row + 1, rows - 1);
      }
      break;
    case GridKey::ShiftTab:
      if (--col < 0) {
        col = cols - 1;
        // Row 0 is no stop on the way back: with 10 rows and 3 columns, row 1, column 0 leads to
        // row 9, column 2.
        if (--row < 1) {
          row = rows - 1;
          col = cols - 1;
        }
      }
      break;
    case GridKey::Right:
      col = std::min(col + 1, cols - 1);
      break;
    case GridKey::Left:
      col = std::max(col - 1, 0);
      break;
    case GridKey::Up:
      row = std::max(row - 1, 1);
      break;
    case GridKey::Down:
      row = std::min(row + 1, rows - 1);
      break;
  }
}

}  // namespace orvane
