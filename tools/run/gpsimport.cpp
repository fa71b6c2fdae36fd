// --import-gps FORMAT IN OUT.RAN: the map editor's Import of a GPS file into a
// new map, then its Save. --export-gps FORMAT IN.RAN OUT: Load, then Export.
#include "mapeditor/core/gpsimport.h"

#include <cstdio>
#include <stdexcept>

#include "mapeditor/core/gpsexport.h"
#include "mapeditor/core/gpsformats.h"
#include "mapeditor/core/rangefile.h"
#include "tools/run/runoption.h"

namespace {

// The words and their order in the messages are the table's (gpsformats.h).
orvane::GpsFormat importFormat(const std::string& name) {
  const auto rows = orvane::gpsImportRows();
  if (const orvane::GpsFormatRow* row = orvane::gpsFormatNamed(rows, name)) return row->importAs;
  throw std::invalid_argument("unknown import format '" + name + "': one of " + orvane::gpsFormatWords(rows));
}

orvane::GpsExportFormat exportFormat(const std::string& name) {
  const auto rows = orvane::gpsExportRows(true);
  if (const orvane::GpsFormatRow* row = orvane::gpsFormatNamed(rows, name)) return row->exportAs;
  throw std::invalid_argument("unknown export format '" + name + "': one of " + orvane::gpsFormatWords(rows));
}

// Returns 0 even after warnings. Errors leave as exceptions, which the program's main prints
// before it returns 1.
int runImport(const std::vector<std::string>& args) {
  if (args.size() != 3) throw std::invalid_argument("usage: orvane-run --import-gps FORMAT IN OUT.RAN");
  // Resolved before any file is touched, so a mistyped format leaves OUT.RAN as it was.
  const orvane::GpsFormat format = importFormat(args[0]);
  orvane::MapGrid grid = orvane::newMapGrid();  // the editor as a fresh start shows it
  // Warnings go to stderr and do not stop the run; the grid is saved all the same.
  for (const std::string& w : orvane::importGpsFile(format, args[1], grid))
    std::fprintf(stderr, "warning: %s\n", w.c_str());
  orvane::saveRangeFile(grid, args[2]);
  return 0;
}

int runExport(const std::vector<std::string>& args) {
  if (args.size() != 3) throw std::invalid_argument("usage: orvane-run --export-gps FORMAT IN.RAN OUT");
  const orvane::GpsExportFormat format = exportFormat(args[0]);
  // A plain grid is enough here because loadRangeFile() fills it, whereas the import starts from
  // newMapGrid().
  orvane::MapGrid grid;
  orvane::loadRangeFile(args[1], grid);
  // MapRef is a global, passed as it stands once the range file has been loaded.
  orvane::exportGpsFile(format, grid, Globals::MapRef, args[2]);
  return 0;
}

// The first command line argument selects the option and is not passed on, so args[0] in
// runImport() and runExport() is FORMAT.
const RunOptionRegistrar importRegistrar({"--import-gps", "FORMAT IN OUT.RAN", runImport});
const RunOptionRegistrar exportRegistrar({"--export-gps", "FORMAT IN.RAN OUT", runExport});

}  // namespace
