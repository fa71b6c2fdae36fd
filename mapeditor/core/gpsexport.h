#pragma once
// The map editor's Export: the grid as a GPS receiver's or map program's
// file. The whole text is built first and then written through a temporary
// file, so a refused grid or a failed write leaves the old file whole. The
// export reads the grid only; names go out in windows-1252 (windows1252.h).
#include <string>

#include "mapeditor/core/gpsformats.h"
#include "mapeditor/core/mapgrid.h"
#include "model/rangemap.h"

namespace orvane {

// Whether the format gives latitudes and longitudes (and so needs a reference).
bool exportNeedsReference(GpsExportFormat format);

// The file's text; fileName is only for messages. Throws OrvaneError for a
// map without the reference the format needs and for a row that converts
// beyond +-90 / +-180 degrees.
std::string gpsExportText(GpsExportFormat format, const MapGrid& grid, const TMapRef& ref,
                          const std::string& fileName);
void exportGpsFile(GpsExportFormat format, const MapGrid& grid, const TMapRef& ref, const std::string& path);

// PCX5: a latitude "N5630.00000" and a longitude "W00915.00000": whole
// degrees and minutes rounded to five decimals, 60 minutes carried.
std::string pcx5Latitude(double latitude);
std::string pcx5Longitude(double longitude);
// Formats grid row Row as a PCX5 line: a data line, or the lines that start
// a track or waypoint section. The prefix and suffix of the section the row
// belongs to come in and go out in `section`.
struct Pcx5Section {
  std::string prefix;
  std::string suffix;
};
void DM(const MapGrid& grid, int Row, const TMapRef& ref, Pcx5Section& section, std::string& line,
        const std::string& fileName);

// The per-format writers behind gpsExportText (gpsformats.h).
std::string pcx5Text(const MapGrid& grid, const TMapRef& ref, const std::string& fileName);
std::string oziTrackText(const MapGrid& grid, const TMapRef& ref, const std::string& fileName);
std::string oziWaypointText(const MapGrid& grid, const TMapRef& ref, const std::string& fileName);
std::string mapMakerText(const MapGrid& grid);

}  // namespace orvane
