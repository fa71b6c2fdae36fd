// Data file: one point a line, longitude then latitude in decimal degrees; a
// run of lines without two numbers between points, blank lines among them,
// starts one new border.
#include "mapeditor/core/gpsimport.h"
#include "mapeditor/core/gpsline.h"

namespace orvane {

GpsImport readGpsDataText(std::string_view text, const std::string& fileName) {
  GpsGridBuilder grid(fileName);
  const std::vector<std::string_view> lines = gpsLines(text);
  grid.reserve(lines.size() + 8);
  for (size_t i = 0; i < lines.size(); ++i) {
    double longitude = 0;
    double latitude = 0;
    int err = 0;
    Read_Line(lines[i], longitude, latitude, err);
    if (err == 0)
      grid.addPoint(static_cast<int>(i) + 1, latitude, longitude);
    else if (grid.hasPoint())
      grid.openElement("Border:", "");
  }
  return grid.finish(static_cast<int>(lines.size()));
}

}  // namespace orvane
