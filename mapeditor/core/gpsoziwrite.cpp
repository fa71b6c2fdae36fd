// OziExplorer track (.PLT) and waypoint (.WPT) files.
#include "mapeditor/core/gpsexport.h"
#include "mapeditor/core/gpsexportrows.h"
#include "mapeditor/core/windows1252.h"
#include "model/textformat.h"

namespace orvane {

namespace {

// Latitude, two blanks and longitude, each (10:6), as both files write them.
std::string latLongFields(double latitude, double longitude) {
  return formatFixed(latitude, 10, 6) + ",  " + formatFixed(longitude, 10, 6);
}

}  // namespace

std::string oziTrackText(const MapGrid& grid, const TMapRef& ref, const std::string& fileName) {
  std::string points;
  int count = 0;
  const char* flag = "1";  // the first point after a keyword row starts a segment
  for (int r = 5; r < grid.rowCount(); ++r) {
    const MapGridRow& row = grid.rows[static_cast<size_t>(r)];
    double x = 0;
    double y = 0;
    if (isKeywordRow(row)) {
      flag = "1";
      continue;
    }
    if (!isPointRow(row, x, y)) continue;  // an empty or mistyped row is no point
    double latitude = 0;
    double longitude = 0;
    rowLatLong(grid, r, x, y, ref, fileName, latitude, longitude);
    points += latLongFields(latitude, longitude) + "," + flag + ",-777\r\n";
    flag = "0";
    ++count;
  }
  return "OziExplorer Track Point File Version 2.0\r\nWGS 84\r\nAltitude is in Feet\r\nReserved 3\r\n"
         "0,2,16711680,8/3/99 5:52:54 PM        ,0\r\n" +
         std::to_string(count) + "\r\n" + points;
}

std::string oziWaypointText(const MapGrid& grid, const TMapRef& ref, const std::string& fileName) {
  std::string out = "OziExplorer Waypoint File Version 1.0\r\nWGS 84\r\nReserved 2\r\nReserved 3\r\n";
  int k = 0;
  bool armed = false;
  std::string name;
  for (int r = 0; r < grid.rowCount(); ++r) {
    const MapGridRow& row = grid.rows[static_cast<size_t>(r)];
    double x = 0;
    double y = 0;
    if (isKeywordRow(row)) {
      // Every keyword row ends the point before it, so a point without rows
      // lends its name to no other element.
      armed = row[0] == "Point:" || row[0] == "Tower:";
      name = row[0] == "Tower:" ? "Tower" : toWindows1252(fieldSafeName(row[1], false));
      continue;
    }
    if (!armed || !isPointRow(row, x, y)) continue;
    double latitude = 0;
    double longitude = 0;
    rowLatLong(grid, r, x, y, ref, fileName, latitude, longitude);
    out += formatInt(++k, 4) + "," + name + "," + latLongFields(latitude, longitude) +
           ",, 0, 1, 4,         0,,Created by Orvane\r\n";
    armed = false;
  }
  return out;
}

}  // namespace orvane
