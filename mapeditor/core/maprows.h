#pragma once
// The editor's row commands on the noted row. They act only on a row that
// exists (the noted row is -1 after a release outside the cells and one past
// the last row after a new map or an append); an insert one past the last row
// appends. The fixed rows (tower, reference block) are left alone: an insert
// there goes below them, and delete, cut and paste do nothing there.
#include <string>

#include "mapeditor/core/mapedit.h"

namespace orvane {

// Inserts count empty rows at the noted row (below the fixed rows when it
// lies among them); returns the first inserted row, or -1 when the noted row
// is neither a row nor one past the last. The noted row stays.
int createnewline(MapEdit& e, int count = 1);
// A new empty last row; the noted row is left one past it.
void appendnewline(MapEdit& e);
// Removes the noted row when it is an element row; true when it did.
bool deleterow(MapEdit& e);

// The insert commands: a coordinate "0.0" "0.0", a keyword row, a mark (two
// rows) and a sector (four rows). False when nothing was inserted.
bool insertCoordinate(MapEdit& e);
bool insertKeyword(MapEdit& e, const std::string& keyword);
bool insertMark(MapEdit& e);
bool insertSector(MapEdit& e);
// A keyword row appended after the last row.
void appendKeyword(MapEdit& e, const std::string& keyword);

// Clipboard commands; each returns whether it acted. Cut and copy fill
// RowClipboard.
bool cutCurrentRow(MapEdit& e);
bool copyCurrentRow(MapEdit& e);
bool pasteInCurrentRow(MapEdit& e);
bool pasteAsNewRow(MapEdit& e);
// When the clipboard's two value cells read as numbers, they are rewritten
// in (10:4) and become the tower position (row 1); otherwise nothing happens.
bool pasteAsTowerPosition(MapEdit& e);

}  // namespace orvane
