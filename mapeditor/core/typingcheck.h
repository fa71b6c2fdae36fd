#pragma once
// The check after each key released in a cell being edited: a value cell
// (its row's keyword cell empty, column 1 or 2) that stops reading as a
// number loses its last character, one a release; an emptied cell becomes
// "0.0"; a lone "-" may stand while a negative number is typed. Keyword
// cells and names are never touched.
#include <string>

#include "mapeditor/core/mapgrid.h"

namespace orvane {

// Returns whether text was changed.
bool typingCheck(const MapGrid& grid, int row, int col, std::string& text);

}  // namespace orvane
