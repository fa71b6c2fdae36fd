#include "mapeditor/core/gpsimport.h"

#include "mapeditor/core/updatemap.h"
#include "model/textreader.h"

namespace orvane {

GpsImport readGpsText(GpsFormat format, std::string_view text, const std::string& fileName) {
  return gpsFormatRow(format).read(text, fileName);
}

namespace {

// The whole file, read as the other readers read theirs (a folder refused).
std::string fileText(const std::string& path) {
  TextReader reader = TextReader::fromFile(path);
  std::string text;
  while (!reader.atEof()) {
    text += reader.readLine();
    // The last line gets its '\n' too, even if the file ends without one.
    text += '\n';
  }
  return text;
}

}  // namespace

GpsImport readGpsFile(GpsFormat format, const std::string& path) {
  return readGpsText(format, fileText(path), path);
}

void applyGpsImport(GpsImport import, MapGrid& grid) {
  if (import.keepsTowerRows) {
    const MapGrid fresh = newMapGrid();
    // Must run before the grid is replaced below, as it copies from the old one. The import needs
    // at least two rows here; a row the old grid lacks comes from a new grid.
    for (size_t r = 0; r < 2; ++r)
      import.grid.rows[r] = static_cast<size_t>(grid.rowCount()) > r ? grid.rows[r] : fresh.rows[r];
  }
  grid = std::move(import.grid);
  if (import.setsTower) {
    Globals::TowerX = 0;
    Globals::TowerY = 0;
  }
  if (import.reference.Defined)
    Globals::MapRef = import.reference;
  else
    Globals::MapRef.Defined = false;
  Globals::MapCount = 0;
}

std::vector<std::string> importGpsFile(GpsFormat format, const std::string& path, MapGrid& grid) {
  GpsImport import = readGpsFile(format, path);
  std::vector<std::string> warnings = std::move(import.warnings);
  applyGpsImport(std::move(import), grid);
  // A long track reads whole into the grid, yet the shared map holds fewer
  // points: say so now rather than at Update Map.
  if (const std::string refusal = updateMapRefusal(grid); !refusal.empty())
    warnings.push_back(path + ": this import will not fit in a map: " + refusal +
                       ". The import stands; Update Map refuses it until rows are taken out");
  return warnings;
}

}  // namespace orvane
