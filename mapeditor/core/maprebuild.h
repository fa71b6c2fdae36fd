#pragma once
// The editor's grid made anew: an empty map, or the shared range map turned
// back into rows at each showing of the editor (the tower, the reference
// block at rows 2 to 4, then one keyword row and its value rows per element).
#include "mapeditor/core/mapedit.h"

namespace orvane {

// Six rows: "Tower:", "0.0" "0.0", "Border:" and three empty value rows; the
// noted cell one past the last row, column 1; no reference.
void createnewmap(MapEdit& e);

// The grid at a showing of the editor: every cell emptied, then a new map when
// the shared map is empty, else the shared map's rows. A grid with more rows
// than the map needs keeps empty rows at its end. The result is the clean grid.
void rebuildFromSharedMap(MapEdit& e);

}  // namespace orvane
