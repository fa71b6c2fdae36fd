/*
 * Changes the grid around the noted row CurRow. Inserts go through createnewline, which settles
 * the place, and insertWith then fills the first new row; cut, delete and paste in place first ask
 * isElementRow. A false result tells the caller that the grid is unchanged.
 */
#include "mapeditor/core/maprows.h"

#include <algorithm>

#include "mapeditor/core/rangeline.h"
#include "model/textformat.h"

namespace orvane {

namespace {

bool isElementRow(const MapEdit& e) { return e.CurRow >= e.grid.fixedRows && e.CurRow < e.grid.rowCount(); }

MapGridRow& notedRow(MapEdit& e) { return e.grid.rows[static_cast<size_t>(e.CurRow)]; }

int insertWith(MapEdit& e, const MapGridRow& first, int count) {
  const int at = createnewline(e, count);
  if (at >= 0) e.grid.rows[static_cast<size_t>(at)] = first;
  return at;
}

}  // namespace

int createnewline(MapEdit& e, int count) {
  const int r = e.grid.rowCount();
  if (e.CurRow < 0 || e.CurRow > r) return -1;
  // With five fixed rows and the noted row at 1, the new row goes in at 5, ahead of the first
  // element.
  const int at = std::max(e.CurRow, e.grid.fixedRows);
  e.grid.insertRows(at, count);
  return at;
}

void appendnewline(MapEdit& e) {
  e.grid.insertRows(e.grid.rowCount(), 1);
  // The count is taken again after the insert: 6 rows become 7 and CurRow 7, where a further
  // insert appends.
  e.CurRow = e.grid.rowCount();
}

bool deleterow(MapEdit& e) {
  if (!isElementRow(e)) return false;
  e.grid.removeRows(e.CurRow, 1);
  return true;
}

bool insertCoordinate(MapEdit& e) { return insertWith(e, {"", "0.0", "0.0"}, 1) >= 0; }
bool insertKeyword(MapEdit& e, const std::string& keyword) {
  return insertWith(e, {keyword, "", ""}, 1) >= 0;
}
bool insertMark(MapEdit& e) { return insertWith(e, {"Mark:", "", ""}, 2) >= 0; }
bool insertSector(MapEdit& e) { return insertWith(e, {"Sector:", "", ""}, 4) >= 0; }

void appendKeyword(MapEdit& e, const std::string& keyword) {
  appendnewline(e);
  e.grid.rows.back()[0] = keyword;
}

bool cutCurrentRow(MapEdit& e) {
  if (!isElementRow(e)) return false;
  // Copied first, because deleterow takes the row out of the grid.
  e.RowClipboard = notedRow(e);
  return deleterow(e);
}

bool copyCurrentRow(MapEdit& e) {
  // Copying changes no row, so the fixed rows are allowed here, unlike in cut.
  if (e.CurRow < 0 || e.CurRow >= e.grid.rowCount()) return false;
  e.RowClipboard = notedRow(e);
  return true;
}

bool pasteInCurrentRow(MapEdit& e) {
  if (!isElementRow(e)) return false;
  notedRow(e) = e.RowClipboard;
  return true;
}

bool pasteAsNewRow(MapEdit& e) { return insertWith(e, e.RowClipboard, 1) >= 0; }

bool pasteAsTowerPosition(MapEdit& e) {
  double x = 0;
  double y = 0;
  if (e.grid.rowCount() < 2 || !readsAsNumber(e.RowClipboard[1], x) || !readsAsNumber(e.RowClipboard[2], y))
    return false;
  // The clipboard gets the rewritten text too, so a later paste gives the same figures as row 1.
  e.RowClipboard[1] = formatFixed(x, 10, 4);
  e.RowClipboard[2] = formatFixed(y, 10, 4);
  // The keyword cell stays empty: a keyword there would leave the map without
  // a tower position.
  e.grid.rows[1][1] = e.RowClipboard[1];
  e.grid.rows[1][2] = e.RowClipboard[2];
  return true;
}

}  // namespace orvane
