// PCX5 text file: the header with the datum and the position format, then a
// track section per line element and a waypoint section per point.
#include <cmath>
#include <cstdio>

#include "mapeditor/core/gpsexport.h"
#include "mapeditor/core/gpsexportrows.h"
#include "mapeditor/core/windows1252.h"
#include "model/textformat.h"

namespace orvane {

namespace {

constexpr const char* kHeader[] = {
    "",
    "H  SOFTWARE NAME & VERSION",
    "I  PCX5 2.09 Created by ORVANE",
    "",
    "H  R DATUM                IDX DA            DF            DX            DY            DZ",
    "M  G WGS 84               121 +0.000000e+00 +0.000000e+00 +0.000000e+00 +0.000000e+00 +0.000000e+00",
    "",
    "H  COORDINATE SYSTEM",
    "U  LAT LON DM",
    "",
};

constexpr const char* kTrackHeader = "H  LATITUDE    LONGITUDE    DATE      TIME     ALT    ;track";
constexpr const char* kTrackPrefix = "T  ";
constexpr const char* kTrackSuffix = " 15-NOV-98 08:30:20 -9999";
constexpr const char* kWaypointHeader =
    "H  IDNT   LATITUDE    LONGITUDE    DATE      TIME     ALT   DESCRIPTION                              "
    "PROXIMITY     SYMBOL ;waypts";
constexpr const char* kWaypointPrefix = "W  ";
constexpr const char* kWaypointSuffix =
    " 24-DEC-98 10:04:10 -9999 24-DEC-98 10:04                          0.00000e+00       18";

// Hemisphere letter, whole degrees in `digits` digits, minutes in (8:5) with
// a leading zero. The minutes are rounded first, so 59.999996 carries.
std::string pcx5Degrees(double v, char plus, char minus, int digits) {
  const double a = std::fabs(v);
  long long degrees = static_cast<long long>(std::trunc(a));
  std::string minutes = formatFixed((a - static_cast<double>(degrees)) * 60, 7, 5);
  if (minutes.size() < 8) minutes.insert(0, "0");
  if (minutes.compare(0, 2, "60") == 0) {
    ++degrees;
    minutes = "00.00000";
  }
  char text[64];
  std::snprintf(text, sizeof text, "%c%0*lld", v >= 0 ? plus : minus, digits, degrees);
  return text + minutes;
}

}  // namespace

std::string pcx5Latitude(double latitude) { return pcx5Degrees(latitude, 'N', 'S', 2); }
std::string pcx5Longitude(double longitude) { return pcx5Degrees(longitude, 'E', 'W', 3); }

void DM(const MapGrid& grid, int Row, const TMapRef& ref, Pcx5Section& section, std::string& line,
        const std::string& fileName) {
  line.clear();
  const MapGridRow* row = Row >= 0 ? &grid.rows[static_cast<size_t>(Row)] : nullptr;
  double x = 0;
  double y = 0;
  if (row && isPointRow(*row, x, y)) {
    if (section.prefix.empty()) DM(grid, -1, ref, section, line, fileName);  // a point outside a section
    double latitude = 0;
    double longitude = 0;
    rowLatLong(grid, Row, x, y, ref, fileName, latitude, longitude);
    line +=
        section.prefix + pcx5Latitude(latitude) + " " + pcx5Longitude(longitude) + section.suffix + "\r\n";
    return;
  }
  if (row && (*row)[0] == "Point:") {
    // Six characters: the name in windows-1252 has one byte for each.
    std::string name = toWindows1252((*row)[1]).substr(0, 6);
    name.resize(6, ' ');
    section.prefix = kWaypointPrefix + name + " ";
    section.suffix = kWaypointSuffix;
    line = std::string("\r\n") + kWaypointHeader + "\r\n";
    return;
  }
  section.prefix = kTrackPrefix;
  section.suffix = kTrackSuffix;
  line = std::string("\r\n") + kTrackHeader + "\r\n";
}

std::string pcx5Text(const MapGrid& grid, const TMapRef& ref, const std::string& fileName) {
  std::string out;
  for (const char* h : kHeader) out += std::string(h) + "\r\n";
  // Each export starts without a section: a point before any element opens a
  // track of its own.
  Pcx5Section section;
  std::string line;
  for (int r = 5; r < grid.rowCount(); ++r) {
    const MapGridRow& row = grid.rows[static_cast<size_t>(r)];
    double x = 0;
    double y = 0;
    if (isEmptyValueRow(row)) continue;
    // An element (or a row that is no point) without a point after it would
    // give an empty section.
    if (!isPointRow(row, x, y) && !elementHasRows(grid, r, true)) continue;
    DM(grid, r, ref, section, line, fileName);
    out += line;
  }
  return out;
}

}  // namespace orvane
