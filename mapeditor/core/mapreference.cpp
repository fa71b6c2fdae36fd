/*
 * Edits the reference point in two places at once, the grid's rows 2 to 4 and the shared MapRef.
 * acceptReference makes room, fills MapRef and lets setreference write the cells from it, while
 * overwriteReference goes from the clipboard to the cells and reads MapRef back from that text.
 */
#include "mapeditor/core/mapreference.h"

#include "mapeditor/core/rangeline.h"
#include "model/rangemap.h"
#include "model/textformat.h"

namespace orvane {

namespace {
bool holdsReferenceBlock(const MapGrid& g) { return g.rowCount() >= 5 && g.rows[2][0] == "Reference:"; }
}  // namespace

void setreference(MapEdit& e) {
  const TMapRef& ref = Globals::MapRef;
  writeReferenceBlock(e.grid, ref.X, ref.Y, ref.Longitude, ref.Latitude);
  Globals::MapRef.Defined = true;
}

void acceptReference(MapEdit& e, double x, double y, double latitude, double longitude) {
  // A defined MapRef alone is not enough: without the block in the grid, the write at rows 2 to 4
  // would land on element rows.
  if (!Globals::MapRef.Defined || !holdsReferenceBlock(e.grid)) {
    e.CurRow = 2;
    e.grid.insertRows(2, 3);
  }
  TMapRef& ref = Globals::MapRef;
  ref.Longitude = longitude;
  ref.Latitude = latitude;
  ref.X = x;
  ref.Y = y;
  ref.Defined = true;
  setreference(e);
}

bool removeReference(MapEdit& e) {
  // Cleared before the grid is looked at, so it is off even when false is returned.
  Globals::MapRef.Defined = false;
  if (!holdsReferenceBlock(e.grid)) return false;
  e.CurRow = 2;
  e.grid.removeRows(2, 3);
  e.grid.fixedRows = 2;
  return true;
}

bool overwriteReference(MapEdit& e) {
  double x = 0;
  double y = 0;
  if (!holdsReferenceBlock(e.grid) || !readsAsNumber(e.RowClipboard[1], x) ||
      !readsAsNumber(e.RowClipboard[2], y))
    return false;
  e.RowClipboard[1] = formatFixed(x, 10, 4);
  e.RowClipboard[2] = formatFixed(y, 10, 4);
  e.grid.rows[3][1] = e.RowClipboard[1];
  e.grid.rows[3][2] = e.RowClipboard[2];
  // The point as the cells show it, as Load would take it.
  readsAsNumber(e.RowClipboard[1], Globals::MapRef.X);
  readsAsNumber(e.RowClipboard[2], Globals::MapRef.Y);
  return true;
}

}  // namespace orvane
