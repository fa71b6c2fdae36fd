#pragma once
// The map editor's state without the window: the grid, the noted current cell
// the row commands act on, the row clipboard, and the grid as it last was
// saved, loaded or rebuilt at a showing, so that edits no file holds are
// noticed before they would be dropped.
#include "mapeditor/core/mapgrid.h"

namespace orvane {

struct MapEdit {
  MapGrid grid;
  int CurRow = 2;  // -1 after a release outside the cells; may be one past the last row
  int CurCol = 1;
  MapGridRow RowClipboard{};
  MapGrid clean;  // the grid with nothing to lose

  // Edits that no file holds (Update Map's copy in the shared map is no file).
  bool changed() const { return grid.fixedRows != clean.fixedRows || grid.rows != clean.rows; }
  void markClean() { clean = grid; }
};

}  // namespace orvane
