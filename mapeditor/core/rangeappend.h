#pragma once
// Append: another range file's elements added to the grid, carried from the
// file's map into this one through both reference points (latitude and
// longitude in between). The file is read whole first; a file without a
// reference block, or a damaged one, appends nothing.
#include <string>
#include <vector>

#include "mapeditor/core/mapgrid.h"
#include "model/rangemap.h"

namespace orvane {

// The rows the file would add to a map with the reference `own`. Lines,
// roads, structures, water, points, traces and marks come over point by point;
// a sector's centre is converted, its bearings and radius stay as they are;
// Monte Carlo traces and impact points, the tower and the reference stay out.
std::vector<MapGridRow> readAppendRows(const std::string& path, const TMapRef& own);

// Appends the file's rows after the grid's last row; needs Globals::MapRef
// defined. Throws FileError, FormatError or OrvaneError and then adds nothing.
void appendRangeFile(const std::string& path, MapGrid& grid);

}  // namespace orvane
