#pragma once
// The range definition file (.RAN) as the map editor writes and reads it: the
// grid line by line in CR LF lines between the header and "End:". Save refuses
// a grid that would not read back; Load reads the whole file before anything
// changes, so a damaged file leaves grid, tower, reference and map as they were.
#include <string>

#include "mapeditor/core/mapgrid.h"
#include "model/rangemap.h"
#include "model/textreader.h"

namespace orvane {

// The file's text for the grid. A value row that is neither empty nor two
// numbers, and a tower or reference block without its value rows, raise an
// OrvaneError naming the row (rows counted from 1).
std::string rangeFileText(const MapGrid& grid, const std::string& fileName);
// Writes rangeFileText through a temporary file; the old file stays on error.
void saveRangeFile(const MapGrid& grid, const std::string& path);

struct RangeFileMap {
  MapGrid grid;  // tower rows, the reference block at rows 2 to 4, the elements
  double towerX = 0;
  double towerY = 0;
  TMapRef reference;  // Defined when the file has a reference block
};

// Reads a range file into a new grid; throws FileError or FormatError.
RangeFileMap readRangeFile(const std::string& path);
// The same on a range file's text; messages name reader.fileName().
RangeFileMap readRangeText(TextReader& reader);

// Load: the file's map becomes the grid, the tower position and the
// reference; the shared map is emptied until the next Update Map.
void loadRangeFile(const std::string& path, MapGrid& grid);

}  // namespace orvane
