#pragma once
// The map editor's Import: a GPS receiver's or map program's track or
// waypoint file turned into a whole new grid. A reader builds the new grid,
// tower and reference apart from the editor's; only a file read whole is put
// in place, so a damaged file changes nothing. Names that are no UTF-8 were
// written in windows-1252 and are read so.
#include <string>
#include <string_view>
#include <vector>

#include "mapeditor/core/gpsformats.h"
#include "mapeditor/core/mapgrid.h"
#include "model/rangemap.h"

namespace orvane {

struct GpsImport {
  MapGrid grid;
  // Latitude/longitude formats: the tower at (0, 0) and the reference from
  // the first point. Map Maker: the tower position stays, the reference goes.
  bool setsTower = false;
  TMapRef reference;
  // Map Maker without a tower line: rows 0 and 1 keep the editor's.
  bool keepsTowerRows = false;
  std::vector<std::string> warnings;  // shown after the import; nothing refused
};

// Reads a file's text; fileName is only for messages. Throws FormatError.
GpsImport readGpsText(GpsFormat format, std::string_view text, const std::string& fileName);
// Reads the file; throws FileError when it cannot be read, or FormatError.
GpsImport readGpsFile(GpsFormat format, const std::string& path);

// Puts an import in place of the grid, tower and reference, and empties the
// shared map until the next Update Map.
void applyGpsImport(GpsImport import, MapGrid& grid);
// The editor's Import: reads the file whole, then puts it in place; returns
// the reader's warnings, and one when the new grid is more than Update Map
// takes (too many points or names). On an error nothing has changed.
std::vector<std::string> importGpsFile(GpsFormat format, const std::string& path, MapGrid& grid);

// The per-format readers behind readGpsText (gpsformats.h).
GpsImport readGpsDataText(std::string_view text, const std::string& fileName);
GpsImport readPcx5Text(std::string_view text, const std::string& fileName);
GpsImport readMapMakerText(std::string_view text, const std::string& fileName);
GpsImport readOziTrackText(std::string_view text, const std::string& fileName);
GpsImport readOziWaypointText(std::string_view text, const std::string& fileName);
GpsImport readNmeaText(std::string_view text, const std::string& fileName);

}  // namespace orvane
