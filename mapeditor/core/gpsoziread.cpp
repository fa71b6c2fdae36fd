// OziExplorer track (.PLT) and waypoint (.WPT) files: a fixed number of
// header lines, then one comma-separated point a line.
#include "mapeditor/core/gpsimport.h"
#include "mapeditor/core/gpsline.h"
#include "mapeditor/core/rangeline.h"
#include "mapeditor/core/windows1252.h"
#include "model/errors.h"
#include "model/textformat.h"
#include "model/textreader.h"

namespace orvane {

namespace {

double degreesField(std::string_view field, const std::string& fileName, int lineNo) {
  double v = 0;
  if (!readsAsNumber(trimBlanks(field), v))
    throw FormatError(fileName, lineNo,
                      quoteWord(std::string(trimBlanks(field))) + " is not a position in degrees");
  return v;
}

// A lone digit is returned without building a string; other text goes through parseInteger. `what`
// completes the error message, as in "is not a segment flag".
long long integerField(std::string_view field, const std::string& fileName, int lineNo, const char* what) {
  field = trimBlanks(field);
  if (field.size() == 1 && field[0] >= '0' && field[0] <= '9') return field[0] - '0';  // the flags
  long long v = 0;
  if (!parseInteger(std::string(field), v))
    throw FormatError(fileName, lineNo, quoteWord(std::string(trimBlanks(field))) + " is not " + what);
  return v;
}

// The lines after the header, blank lines left out, with their numbers.
std::vector<std::pair<int, std::string_view>> bodyLines(const std::vector<std::string_view>& lines,
                                                        size_t header) {
  // The views point into the caller's text. Numbers count from 1 over the whole file, header and
  // blank lines included, so errors name the real line; a file no longer than its header gives an
  // empty list.
  std::vector<std::pair<int, std::string_view>> body;
  for (size_t i = header; i < lines.size(); ++i)
    if (!isBlankLine(lines[i])) body.emplace_back(static_cast<int>(i) + 1, lines[i]);
  return body;
}

}  // namespace

GpsImport readOziTrackText(std::string_view text, const std::string& fileName) {
  const std::vector<std::string_view> lines = gpsLines(text);
  const int lastLine = static_cast<int>(lines.size());
  // Five header lines are passed by position, unread. The first line left that is not blank holds
  // the point count, so the points start at body[1].
  const auto body = bodyLines(lines, 5);
  GpsGridBuilder grid(fileName);
  grid.reserve(body.size() + 8);
  // Without this return, body[0] below would not exist.
  if (body.empty()) return grid.finish(lastLine);
  // The count is checked, never trusted: the points are the lines there are.
  integerField(body[0].second, fileName, body[0].first, "a count of points");
  for (size_t k = 1; k < body.size(); ++k) {
    const auto& [lineNo, line] = body[k];
    const std::vector<std::string_view> f = commaFields(line);
    if (f.size() < 2) throw FormatError(fileName, lineNo, "the track point line is cut short");
    const double latitude = degreesField(f[0], fileName, lineNo);
    const double longitude = degreesField(f[1], fileName, lineNo);
    // The first point needs no segment flag: its third field is not read, and two fields are
    // enough.
    if (!grid.hasPoint()) {
      grid.addPoint(lineNo, latitude, longitude);
      continue;
    }
    if (f.size() < 3) throw FormatError(fileName, lineNo, "the track point line is cut short");
    const long long flag = integerField(f[2], fileName, lineNo, "a segment flag");
    // A point with another whole number as flag is dropped, but only after its position was read,
    // so a bad position there still throws.
    if (flag != 0 && flag != 1) continue;
    // Opened before the point is added, so that the point begins the new element. Flags 1, 0, 1, 0
    // call this once, ahead of the third point.
    if (flag == 1) grid.openElement("Border:", "");
    grid.addPoint(lineNo, latitude, longitude);
  }
  return grid.finish(lastLine);
}

GpsImport readOziWaypointText(std::string_view text, const std::string& fileName) {
  const std::vector<std::string_view> lines = gpsLines(text);
  GpsGridBuilder grid(fileName);
  for (const auto& [lineNo, line] : bodyLines(lines, 4)) {
    const std::vector<std::string_view> f = commaFields(line);
    // The fields used are f[1], the name, and f[2] and f[3], latitude and longitude; later ones
    // are ignored.
    if (f.size() < 4) throw FormatError(fileName, lineNo, "the waypoint line is cut short");
    const double latitude = degreesField(f[2], fileName, lineNo);
    const double longitude = degreesField(f[3], fileName, lineNo);
    // The export writes the tower as waypoint 1: it is the reference, no point.
    if (!grid.hasPoint() && trimBlanks(f[1]) == "Tower") {
      grid.addReferenceOnly(lineNo, latitude, longitude);
      continue;
    }
    // Each waypoint opens an element of its own, so its name goes with one position. A "Tower"
    // that comes after a point also lands here, as an ordinary waypoint.
    grid.openElement("Point:", nameFromWindowsFile(f[1]));
    grid.addPoint(lineNo, latitude, longitude);
  }
  return grid.finish(static_cast<int>(lines.size()));
}

}  // namespace orvane
