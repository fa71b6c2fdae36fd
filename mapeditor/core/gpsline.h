#pragma once
// Pieces every GPS reader shares: the file's lines, comma fields, the first
// two numbers of a line, degree texts of the PCX5 and NMEA forms, and the
// grid a latitude/longitude file turns into (its first point the reference).
#include <string>
#include <string_view>
#include <vector>

#include "mapeditor/core/gpsimport.h"

namespace orvane {

// The lines of a text: CR LF, LF and a lone CR each end one; a last line
// without a line end counts.
std::vector<std::string_view> gpsLines(std::string_view text);
bool isBlankLine(std::string_view line);
std::string_view trimBlanks(std::string_view s);
std::string upperCase(std::string_view s);

// A comma-separated line's fields (a field runs to the next comma or the end).
std::vector<std::string_view> commaFields(std::string_view line);

// The first two runs of number characters ("+", "-", "." and digits) of a
// line, each a complete number: First and Second with Err 0; otherwise both 0
// and Err 1.
void Read_Line(std::string_view line, double& First, double& Second, int& Err);

// A PCX5 or NMEA degree text in decimal degrees. Mode "D" (degrees), "DM"
// (ddmm.mmm) or "DMS" (ddmmss.sss): the hundreds are the degrees, the rest
// the minutes (and seconds likewise), the sign the text's. 0 for a text that
// is not a number; NaN for any other mode.
double PCX5(std::string_view value, std::string_view mode);

// A latitude or longitude rounded to five decimals, as the (9:5) text a PCX5
// or NMEA point passes through gives it.
double roundToFiveDecimals(double degrees);

// Builds the grid of a file of latitudes and longitudes. The first point
// becomes the reference and the tower at (0, 0), with the element row 5 and
// the point (0, 0) at row 6; every later point a value row in map metres. An
// element row asked for is written only when a point follows it.
class GpsGridBuilder {
 public:
  explicit GpsGridBuilder(std::string fileName);

  bool hasPoint() const { return ref_.Defined; }
  // Room for about this many rows, so that a long track is not moved as it grows.
  void reserve(size_t rows) { out_.grid.rows.reserve(rows); }
  // The next point opens an element with this keyword and name.
  void openElement(const char* keyword, std::string_view name);
  // A point of the file's line lineNo. Refused (FormatError) when it is not
  // finite or lies beyond +-90 / +-180, and as first point when it lies
  // outside the reference's bounds.
  void addPoint(int lineNo, double latitude, double longitude);
  // The first point as the reference and tower alone, without an element.
  void addReferenceOnly(int lineNo, double latitude, double longitude);
  // The import; a file without a point is refused naming its last line.
  GpsImport finish(int lastLine);

  const std::string& fileName() const { return fileName_; }

 private:
  void checkPosition(int lineNo, double latitude, double longitude) const;
  void makeReference(int lineNo, double latitude, double longitude);

  std::string fileName_;
  GpsImport out_;
  TMapRef ref_;
  std::string keyword_;
  std::string name_;
  bool open_ = false;
};

}  // namespace orvane
