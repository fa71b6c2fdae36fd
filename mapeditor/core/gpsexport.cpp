/*
 * Chooses the writer for an export format and stores its text as a file. gpsExportText checks the
 * reference before it calls a writer, and exportGpsFile passes the result on to the atomic write.
 */
#include "mapeditor/core/gpsexport.h"

#include "model/atomicfile.h"
#include "model/errors.h"

namespace orvane {

bool exportNeedsReference(GpsExportFormat format) { return format != GpsExportFormat::MapMaker; }

std::string gpsExportText(GpsExportFormat format, const MapGrid& grid, const TMapRef& ref,
                          const std::string& fileName) {
  if (exportNeedsReference(format) && !ref.Defined)
    throw OrvaneError(fileName + ": the map has no reference, so it has no latitudes and longitudes; only the "
                                 "Map Maker file can be written");
  switch (format) {
    case GpsExportFormat::Pcx5: return pcx5Text(grid, ref, fileName);
    case GpsExportFormat::OziTrack: return oziTrackText(grid, ref, fileName);
    case GpsExportFormat::OziWaypoints: return oziWaypointText(grid, ref, fileName);
    // Leaves the switch for the return below, which also serves a value outside the enum.
    case GpsExportFormat::MapMaker: break;
  }
  return mapMakerText(grid);
}

void exportGpsFile(GpsExportFormat format, const MapGrid& grid, const TMapRef& ref, const std::string& path) {
  // The argument is evaluated first, so an exception from the text leaves the file at path
  // untouched.
  writeFileAtomically(path, gpsExportText(format, grid, ref, path));
}

}  // namespace orvane
