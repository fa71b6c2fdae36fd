#pragma once
// Update Map: the editor's grid becomes the shared range map. The map is built
// aside and committed whole, so a grid it cannot take leaves the shared map,
// its names and the tower position as they were.
#include <string>

#include "mapeditor/core/mapgrid.h"

namespace orvane {

// Returns the new MapCount. A tower row that is not two numbers, a point
// before any keyword, a row with an unknown keyword, more than 11001 entries
// or more than 255 names raise an OrvaneError naming the row (counted from 1).
// Rows that are not two numbers give no entry.
int updateMap(const MapGrid& grid);
// Why updateMap would refuse the grid ("row 11006 is one point too many: ..."),
// or "" when it would take it; nothing changes.
std::string updateMapRefusal(const MapGrid& grid);

}  // namespace orvane
