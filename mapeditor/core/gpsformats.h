#pragma once
// The GPS file formats of the map editor's Import and Export and of
// orvane-run's --import-gps and --export-gps, as one table: each format's
// name, command-line word, dialog filter entries, reader and writer. The
// dialogs' filters and entry order and orvane-run's words are all taken from it.
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "mapeditor/core/mapgrid.h"
#include "model/rangemap.h"

namespace orvane {

// The import formats in the order of the Import dialog's filter entries (1 to 6).
enum class GpsFormat { Data = 1, Pcx5, MapMaker, OziTrack, OziWaypoints, Nmea };
// The export formats in the order of the Export dialog's filter entries while
// the map has a reference (without one only the formats that need none).
enum class GpsExportFormat { Pcx5 = 1, OziTrack, OziWaypoints, MapMaker };

struct GpsImport;

struct GpsFormatRow {
  const char* name;
  const char* word;  // orvane-run's FORMAT
  // Every format is read: its Import dialog entry ("caption|patterns").
  GpsFormat importAs;
  const char* importFilter;
  GpsImport (*read)(std::string_view text, const std::string& fileName);
  // A format written has a writer and an Export dialog entry; the others null.
  GpsExportFormat exportAs;
  const char* exportFilter;
  std::string (*write)(const MapGrid& grid, const TMapRef& ref, const std::string& fileName);
  bool needsReference;  // it gives latitudes and longitudes
};

// The table, in the Import dialog's order.
std::span<const GpsFormatRow> gpsFormats();
// The rows in the Import dialog's order, and in the Export dialog's order:
// with the map's reference every format written, without it those that need none.
std::vector<const GpsFormatRow*> gpsImportRows();
std::vector<const GpsFormatRow*> gpsExportRows(bool withReference);

const GpsFormatRow& gpsFormatRow(GpsFormat format);
const GpsFormatRow& gpsFormatRow(GpsExportFormat format);

// A dialog's filter: the rows' entries joined by '|'.
std::string gpsImportFilter();
std::string gpsExportFilter(bool withReference);
// The format of the filter entry chosen (0 based); an index beyond the
// entries is taken as the nearest one.
GpsFormat gpsImportAt(int filterIndex);
GpsExportFormat gpsExportAt(int filterIndex, bool withReference);

// The row of an orvane-run word among rows, or null; the rows' words as its
// messages list them ("data, pcx5, ...").
const GpsFormatRow* gpsFormatNamed(const std::vector<const GpsFormatRow*>& rows, std::string_view word);
std::string gpsFormatWords(const std::vector<const GpsFormatRow*>& rows);

}  // namespace orvane
