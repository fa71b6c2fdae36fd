/*
 * Sorts grid rows into keyword rows, empty value rows and points, and turns a point's map metres
 * into checked degrees. Text in the first cell marks a keyword row, and the element it opens runs
 * to the next such row or the grid's end.
 */
#include "mapeditor/core/gpsexportrows.h"

#include <cmath>

#include "mapeditor/core/geoconvert.h"
#include "mapeditor/core/rangeline.h"
#include "model/errors.h"

namespace orvane {

bool isKeywordRow(const MapGridRow& row) { return !row[0].empty(); }

bool isEmptyValueRow(const MapGridRow& row) {
  // Blanks alone count as empty; a cell holding a tab does not.
  return row[0].empty() && row[1].find_first_not_of(' ') == std::string::npos &&
         row[2].find_first_not_of(' ') == std::string::npos;
}

bool isPointRow(const MapGridRow& row, double& x, double& y) {
  return row[0].empty() && readsAsNumber(row[1], x) && readsAsNumber(row[2], y);
}

bool elementHasRows(const MapGrid& grid, int r, bool withPoints) {
  for (int k = r + 1; k < grid.rowCount(); ++k) {
    const MapGridRow& row = grid.rows[static_cast<size_t>(k)];
    if (isKeywordRow(row)) return false;
    double x = 0;
    double y = 0;
    if (withPoints ? isPointRow(row, x, y) : !isEmptyValueRow(row)) return true;
  }
  return false;
}

void rowLatLong(const MapGrid& grid, int r, double x, double y, const TMapRef& ref,
                const std::string& fileName, double& latitude, double& longitude) {
  double lon = x;
  double lat = y;
  xy2latlong(lon, lat, ref);
  // The finite test comes first because a NaN would pass both comparisons with the limits.
  if (!std::isfinite(lat) || !std::isfinite(lon) || std::fabs(lat) > 90 || std::fabs(lon) > 180) {
    const MapGridRow& row = grid.rows[static_cast<size_t>(r)];
    throw OrvaneError(fileName + ": row " + std::to_string(r + 1) + " of the map (" + row[1] + " " + row[2] +
                      ") lies beyond latitude +-90 or longitude +-180 degrees; nothing was exported");
  }
  // Set after the check, so a refused row leaves the caller's values alone.
  latitude = lat;
  longitude = lon;
}

std::string fieldSafeName(const std::string& name, bool quotesToo) {
  std::string out = name;
  for (char& c : out)
    if (c == ',' || (quotesToo && c == '"')) c = ' ';
  return out;
}

}  // namespace orvane
