// A GPS track or waypoint file read by the map editor's Import in the format
// ORVANE_FUZZ_GPS_FORMAT (one target a format), put in place of the editor's
// grid, then Update Map into the shared range map.
#include "fuzz/fuzzcheck.h"
#include "mapeditor/core/gpsimport.h"
#include "mapeditor/core/mapgrid.h"
#include "mapeditor/core/updatemap.h"

namespace {
const char* const kFile = "FUZZ.GPS";
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string text = fuzz::fileText(data, size);
  orvane::GpsImport import;
  if (!fuzz::succeeds(
          [&] { import = orvane::readGpsText(orvane::GpsFormat::ORVANE_FUZZ_GPS_FORMAT, text, kFile); },
          kFile))
    return 0;
  orvane::MapGrid grid = orvane::newMapGrid();
  fuzz::require(fuzz::succeeds([&] { orvane::applyGpsImport(std::move(import), grid); }),
                "an import that was read could not be put in place");
  fuzz::require(grid.rowCount() >= 2, "an import left the grid without its tower rows");
  fuzz::succeeds([&] { orvane::updateMap(grid); });
  return 0;
}
