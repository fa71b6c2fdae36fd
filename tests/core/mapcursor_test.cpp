/*
 * Runs two rules of the map grid through tables of cases: where a key takes the current cell, and
 * what stays of the text typed into a cell. Both functions change their arguments in place, so
 * each case is copied into locals first and compared afterwards.
 */
#include "mapeditor/core/mapcursor.h"

#include <gtest/gtest.h>

#include "mapeditor/core/typingcheck.h"

using orvane::GridKey;

// Tab in the last row stays there, 5,2 going to 5,0, while Shift+Tab from 1,0 goes round to the
// last cell, 5,2. Up stops at row 1, not row 0.
TEST(MapCursor, TabShiftTabAndTheArrowsStopOrWrapAtTheBorders) {
  // A grid of three columns and six rows.
  const struct {
    GridKey key;
    int row, col;
    int toRow, toCol;
  } cases[] = {
      {GridKey::Tab, 2, 1, 2, 2},      {GridKey::Tab, 2, 2, 3, 0},      {GridKey::Tab, 5, 2, 5, 0},
      {GridKey::Tab, 5, 1, 5, 2},      {GridKey::ShiftTab, 3, 1, 3, 0}, {GridKey::ShiftTab, 3, 0, 2, 2},
      {GridKey::ShiftTab, 1, 0, 5, 2}, {GridKey::ShiftTab, 0, 0, 5, 2}, {GridKey::Right, 2, 2, 2, 2},
      {GridKey::Right, 2, 0, 2, 1},    {GridKey::Left, 2, 0, 2, 0},     {GridKey::Left, 2, 2, 2, 1},
      {GridKey::Up, 1, 1, 1, 1},       {GridKey::Up, 4, 1, 3, 1},       {GridKey::Down, 5, 1, 5, 1},
      {GridKey::Down, 4, 2, 5, 2},     {GridKey::Tab, -1, -1, -1, 0},
  };
  for (const auto& c : cases) {
    int row = c.row;
    int col = c.col;
    orvane::moveNotedCell(c.key, row, col, 3, 6);
    EXPECT_EQ(row, c.toRow) << int(c.key) << " from " << c.row << "," << c.col;
    EXPECT_EQ(col, c.toCol) << int(c.key) << " from " << c.row << "," << c.col;
  }
}

// Text left empty becomes 0.0, not the 1 the grid holds in that cell. The two bytes of the
// accented letter go together.
TEST(TypingCheck, AValueCellKeepsANumberOneCharacterAtATimeAndNamesAreNeverTouched) {
  orvane::MapGrid g;
  g.rows = {{"Tower:", "", ""}, {"", "0.0", "0.0"}, {"Border:", "Club", ""}, {"", "1", "2"}};
  const struct {
    int row, col;
    std::string typed;
    std::string after;
  } cases[] = {
      {3, 1, "12a", "12"},        {3, 2, "", "0.0"},
      {3, 1, "-", "-"},           {3, 1, "-3.", "-3."},
      {3, 1, "x", "0.0"},         {3, 2, "1.5e", "1.5"},
      {3, 1, "12\xc3\xa9", "12"}, {3, 1, "  110.0000", "  110.0000"},
      {2, 1, "Club a", "Club a"}, {2, 1, "", ""},
      {2, 2, "x", "x"},           {3, 0, "x", "x"},
      {4, 1, "x", "x"},           {-1, 1, "x", "x"},
  };
  for (const auto& c : cases) {
    std::string text = c.typed;
    // The result must be true exactly when the text was altered.
    EXPECT_EQ(orvane::typingCheck(g, c.row, c.col, text), c.after != c.typed) << c.typed;
    EXPECT_EQ(text, c.after) << "row " << c.row << " col " << c.col << " typed " << c.typed;
  }
}
