/*
 * Checks a grid of text cells addressed by column and then row, both counted from 0, along with
 * the strict number test for its cells and the texts made from it. Rows may carry the line of the
 * file they came from, and these lines must move with their rows so that messages stay right.
 */
#include "balloon/core/trackergrid.h"

#include <gtest/gtest.h>

#include <string>

#include "model/errors.h"

using namespace orvane;

// A blank after the number is refused, although blanks before it are accepted.
TEST(TrackerGrid, CleanNumbersMayHaveLeadingBlanksOnly) {
  struct Case {
    const char* text;
    bool clean;
    double value;
  };
  for (const Case& c : {Case{" 16.8", true, 16.8}, Case{"-3", true, -3}, Case{"1e2", true, 100},
                        Case{"", false, 0}, Case{"   ", false, 0}, Case{"16.8 ", false, 0},
                        Case{"1,5", false, 0}, Case{"inf", false, 0}, Case{"12a", false, 0}}) {
    double v = 0;
    EXPECT_EQ(cleanNumber(c.text, v), c.clean) << "'" << c.text << "'";
    if (c.clean) {
      EXPECT_EQ(v, c.value) << c.text;
    }
  }
}

TEST(TrackerGrid, CellsOutsideReadEmptyAndRefuseWrites) {
  TrackerGrid g(3, 4);
  EXPECT_EQ(g.cell(5, 1), "");
  EXPECT_EQ(g.cell(0, 9), "");
  EXPECT_THROW(g.setCell(3, 1, "x"), RangeError);
  // Making sure of row 9 gives 10 rows, since the first is row 0.
  g.ensureRow(9);
  EXPECT_EQ(g.rowCount(), 10);
  g.setCell(2, 9, "x");
  // Narrowing the grid discards the column's text, so widening it again must bring back an empty
  // column, not the old "x".
  g.setColCount(2);
  g.setColCount(3);
  EXPECT_EQ(g.cell(2, 9), "");
}

TEST(TrackerGrid, DeleteRowMovesTheRowsBelowUp) {
  TrackerGrid g(2, 5);
  for (int r = 1; r < 5; ++r) g.setCell(0, r, std::to_string(r));
  g.deleteRow(2);
  // The row count stays the same; an empty row takes the place left at the bottom.
  EXPECT_EQ(g.rowCount(), 5);
  EXPECT_EQ(g.cell(0, 1), "1");
  EXPECT_EQ(g.cell(0, 2), "3");
  EXPECT_EQ(g.cell(0, 3), "4");
  EXPECT_EQ(g.cell(0, 4), "");
}

// A row read from a file keeps its line when a row above it is erased, so
// that a message about it still names the right line.
TEST(TrackerGrid, RowsKeepTheirFileLinesAndMessagesNameThem) {
  TrackerGrid g(3, 6);
  EXPECT_EQ(RowsText(g, {4}), "Row 4");
  g.setSource("OBS/A.OBS");
  for (int r = 1; r < 5; ++r) g.setSourceLine(r, 13 + r);
  EXPECT_EQ(RowsText(g, {4}), "Row 4 (OBS/A.OBS, line 17)");
  g.deleteRow(2);
  EXPECT_EQ(RowsText(g, {2, 3}), "Rows 2 and 3 (OBS/A.OBS, lines 16 and 17)");
  // A row typed below the file's rows has no line.
  EXPECT_EQ(RowsText(g, {3, 4}), "Rows 3 and 4 (OBS/A.OBS, line 17)");
  EXPECT_EQ(RowsText(g, {1, 2, 3}), "Rows 1, 2 and 3 (OBS/A.OBS, lines 14, 16 and 17)");
  g.setRowCount(3);
  g.setRowCount(6);
  EXPECT_EQ(g.sourceLine(4), 0);
  g.forgetSource();
  EXPECT_EQ(RowsText(g, {2}), "Row 2");
  EXPECT_THROW(g.setSourceLine(6, 1), RangeError);
}

TEST(TrackerGrid, TextPadsEveryCellTo13) {
  TrackerGrid g(2, 2);
  g.setHeaders({"Time", "A-cell-longer-than-13"});
  g.setCell(0, 1, "  0.0");
  // Each line starts with one blank, then every cell is filled up to 13: "  0.0" gets 8 blanks and
  // the empty cell 13. A longer cell is not cut.
  EXPECT_EQ(GridText(g, "\r\n"), " Time         A-cell-longer-than-13\r\n" + std::string(" ") + "  0.0" +
                                     std::string(8 + 13, ' ') + "\r\n");
}
