/*
 * Keeps the table of GPS formats and answers lookups from it: by enum value, by command-line word
 * and by dialog filter index. The filter texts and the index lookups take their rows from the same
 * list functions, so an index counts the entries the dialog showed. Export lists leave out rows
 * without a writer and come in the order of the export enum.
 */
#include "mapeditor/core/gpsformats.h"

#include <algorithm>

#include "mapeditor/core/gpsexport.h"
#include "mapeditor/core/gpsimport.h"

namespace orvane {

namespace {

std::string mapMakerWriter(const MapGrid& grid, const TMapRef&, const std::string&) {
  return mapMakerText(grid);
}

using I = GpsFormat;
using E = GpsExportFormat;

// Data files and NMEA logs are only read; their export columns stay empty.
const GpsFormatRow kFormats[] = {
    {"Data", "data", I::Data, "Data Files (*.DAT)|*.DAT", readGpsDataText, E{}, nullptr, nullptr, false},
    {"PCX5", "pcx5", I::Pcx5, "PCX5 files (*.TRK) (*.WPT) (*.GRM)|*.TRK; *.WPT; *.GRM", readPcx5Text, E::Pcx5,
     "Garmin Track File (*.TRK)|*.TRK", pcx5Text, true},
    {"Map Maker", "mapmaker", I::MapMaker, "Map Maker files (*.LOC)|*.LOC", readMapMakerText, E::MapMaker,
     "Map Maker (*.loc)|*.loc", mapMakerWriter, false},
    {"OziExplorer track", "ozi-track", I::OziTrack, "OZIexplorer track files (*.PLT)|*.PLT", readOziTrackText,
     E::OziTrack, "OZIexplorer Track File (*.PLT)|*.PLT", oziTrackText, true},
    {"OziExplorer waypoints", "ozi-waypoints", I::OziWaypoints, "OZIexplorer Waypoint files (*.WPT)|*.WPT",
     readOziWaypointText, E::OziWaypoints, "OZIexplorer Waypoint File (*.WPT)|*.WPT", oziWaypointText, true},
    {"NMEA log", "nmea", I::Nmea, "NMEA Log files (*.NMEA)|*.NMEA", readNmeaText, E{}, nullptr, nullptr,
     false},
};

std::string joined(const std::vector<const GpsFormatRow*>& rows, const char* GpsFormatRow::*field,
                   const char* between) {
  std::string text;
  for (const GpsFormatRow* row : rows) {
    // The separator goes in front of every entry but the first, so none is left at the end. A null
    // field would break the append, which is why export rows are filtered by writer first.
    if (!text.empty()) text += between;
    text += row->*field;
  }
  return text;
}

const GpsFormatRow& at(const std::vector<const GpsFormatRow*>& rows, int index) {
  // Needs at least one row. The import list has six, and the export list keeps Map Maker even
  // without a reference. With six rows, index -1 gives row 0 and index 9 gives row 5.
  return *rows[static_cast<size_t>(std::clamp(index, 0, static_cast<int>(rows.size()) - 1))];
}

}  // namespace

std::span<const GpsFormatRow> gpsFormats() { return kFormats; }

std::vector<const GpsFormatRow*> gpsImportRows() {
  std::vector<const GpsFormatRow*> rows;
  // The pointers lead into the static table, so they stay valid after the vector is gone.
  for (const GpsFormatRow& row : kFormats) rows.push_back(&row);
  return rows;
}

std::vector<const GpsFormatRow*> gpsExportRows(bool withReference) {
  std::vector<const GpsFormatRow*> rows;
  for (const GpsFormatRow& row : kFormats)
    if (row.write && (withReference || !row.needsReference)) rows.push_back(&row);
  // The table stands in import order, with Map Maker before the Ozi rows; sorting by enum value
  // moves it behind them, to the end of the export list.
  std::sort(rows.begin(), rows.end(), [](const GpsFormatRow* a, const GpsFormatRow* b) {
    return static_cast<int>(a->exportAs) < static_cast<int>(b->exportAs);
  });
  return rows;
}

// A value no row holds is not made by the dialogs or orvane-run; it reads as a
// data file and writes as a Map Maker file, as the first and last entries.
const GpsFormatRow& gpsFormatRow(GpsFormat format) {
  for (const GpsFormatRow& row : kFormats)
    if (row.importAs == format) return row;
  return kFormats[0];
}

const GpsFormatRow& gpsFormatRow(GpsExportFormat format) {
  // Read-only rows hold E{}, which is 0 and no named format; the writer test keeps a value of 0
  // from matching them and yielding a null writer.
  for (const GpsFormatRow& row : kFormats)
    if (row.write && row.exportAs == format) return row;
  return gpsFormatRow(GpsFormat::MapMaker);
}

std::string gpsImportFilter() { return joined(gpsImportRows(), &GpsFormatRow::importFilter, "|"); }
std::string gpsExportFilter(bool withReference) {
  return joined(gpsExportRows(withReference), &GpsFormatRow::exportFilter, "|");
}

GpsFormat gpsImportAt(int filterIndex) { return at(gpsImportRows(), filterIndex).importAs; }
GpsExportFormat gpsExportAt(int filterIndex, bool withReference) {
  // withReference must be the value the filter was built with: entry 0 is PCX5 with a reference
  // and Map Maker without one.
  return at(gpsExportRows(withReference), filterIndex).exportAs;
}

const GpsFormatRow* gpsFormatNamed(const std::vector<const GpsFormatRow*>& rows, std::string_view word) {
  // The match is exact, case included: "PCX5" does not find "pcx5".
  for (const GpsFormatRow* row : rows)
    if (word == row->word) return row;
  return nullptr;
}

std::string gpsFormatWords(const std::vector<const GpsFormatRow*>& rows) {
  return joined(rows, &GpsFormatRow::word, ", ");
}

}  // namespace orvane
