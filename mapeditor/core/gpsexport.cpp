/*
 * Builds one format's text with its table row's writer, after refusing a map that lacks the
 * reference the format needs, and hands the text to the atomic file write.
 */
#include "mapeditor/core/gpsexport.h"

#include "model/atomicfile.h"
#include "model/errors.h"

namespace orvane {

bool exportNeedsReference(GpsExportFormat format) { return gpsFormatRow(format).needsReference; }

std::string gpsExportText(GpsExportFormat format, const MapGrid& grid, const TMapRef& ref,
                          const std::string& fileName) {
  if (exportNeedsReference(format) && !ref.Defined)
    throw OrvaneError(fileName +
                      ": the map has no reference, so it has no latitudes and longitudes; only the "
                      "Map Maker file can be written");
  // An undefined ref gets this far for Map Maker alone, whose writer ignores it.
  return gpsFormatRow(format).write(grid, ref, fileName);
}

void exportGpsFile(GpsExportFormat format, const MapGrid& grid, const TMapRef& ref, const std::string& path) {
  writeFileAtomically(path, gpsExportText(format, grid, ref, path));
}

}  // namespace orvane
