/*
 * Cuts a file's text into lines, fields and numbers, and collects the points read from them in a
 * GpsGridBuilder. The builder's first point fixes the reference, and later points are converted to
 * metres against it. An element asked for stays pending until a point arrives, so elements without
 * points leave no row. finish() ends the work and gives the import away.
 */
#include "mapeditor/core/gpsline.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <limits>

#include "mapeditor/core/geoconvert.h"
#include "mapeditor/core/mapreference.h"
#include "mapeditor/core/rangeline.h"
#include "model/errors.h"
#include "model/textformat.h"

namespace orvane {

namespace {

// An "e" is no number character, so "1e5" splits into the runs "1" and "5".
bool isNumberChar(char c) { return c == '+' || c == '-' || c == '.' || (c >= '0' && c <= '9'); }
bool isBlank(char c) { return c == ' ' || c == '\t'; }

// A bound as the message shows it: "-89.9", "180".
std::string boundText(double v) {
  char buf[32];
  const auto res = std::to_chars(buf, buf + sizeof buf, v);
  // to_chars writes no closing zero, so the end pointer gives the length.
  return std::string(buf, res.ptr);
}

}  // namespace

std::vector<std::string_view> gpsLines(std::string_view text) {
  std::vector<std::string_view> lines;
  size_t start = 0;
  for (size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (c != '\n' && c != '\r') continue;
    lines.push_back(text.substr(start, i - start));
    // Steps over the LF of a CR LF pair, which would otherwise add an empty line and shift the
    // line numbers in messages.
    if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
    start = i + 1;
  }
  // "a\n" gives one line and "a\n\n" two; the end of the text adds no empty line of its own.
  if (start < text.size()) lines.push_back(text.substr(start));
  return lines;
}

bool isBlankLine(std::string_view line) {
  for (char c : line)
    if (!isBlank(c)) return false;
  return true;
}

std::string_view trimBlanks(std::string_view s) {
  while (!s.empty() && isBlank(s.front())) s.remove_prefix(1);
  while (!s.empty() && isBlank(s.back())) s.remove_suffix(1);
  return s;
}

std::string upperCase(std::string_view s) {
  std::string u(s);
  // toupper is undefined for negative values, which a plain char above 127 may have, hence the
  // cast.
  for (char& c : u) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return u;
}

std::vector<std::string_view> commaFields(std::string_view line) {
  std::vector<std::string_view> fields;
  size_t start = 0;
  for (;;) {
    const size_t comma = line.find(',', start);
    if (comma == std::string_view::npos) {
      // Reached for every line, so there is at least one field: an empty line gives one empty
      // field, and "a,,b," gives four.
      fields.push_back(line.substr(start));
      return fields;
    }
    fields.push_back(line.substr(start, comma - start));
    start = comma + 1;
  }
}

void Read_Line(std::string_view line, double& First, double& Second, int& Err) {
  First = 0;
  Second = 0;
  Err = 1;
  size_t i = 0;
  auto nextRun = [&](std::string_view& run) {
    while (i < line.size() && !isNumberChar(line[i])) ++i;
    if (i >= line.size()) return false;
    const size_t start = i;
    while (i < line.size() && isNumberChar(line[i])) ++i;
    run = line.substr(start, i - start);
    return true;
  };
  std::string_view a;
  std::string_view b;
  // Numbers after the second run are ignored.
  if (!nextRun(a) || !nextRun(b)) return;
  double x = 0;
  double y = 0;
  if (!readsAsNumber(a, x) || !readsAsNumber(b, y)) return;
  First = x;
  Second = y;
  Err = 0;
}

double PCX5(std::string_view value, std::string_view mode) {
  double v = 0;
  const bool isNumber = readsAsNumber(trimBlanks(value), v);
  if (mode == "D") return isNumber ? v : 0;
  // Tested before the number, so an unknown mode gives NaN even for a text that is no number.
  if (mode != "DM" && mode != "DMS") return std::numeric_limits<double>::quiet_NaN();
  if (!isNumber) return 0;
  // The minutes (and seconds) are what is left below the hundreds, so a text
  // without a point reads like one with it.
  const double a = std::fabs(v);
  double result = 0;
  if (mode == "DM") {
    const double d = std::trunc(a / 100);
    // "5630.5" gives 56 degrees and 30.5 minutes, 56.50833.
    result = d + (a - 100 * d) / 60;
  } else {
    const double d = std::trunc(a / 10000);
    const double m = std::trunc(a / 100 - 100 * d);
    const double s = a - 10000 * d - 100 * m;
    // "563015" gives d 56, m 30 and s 15, so 56 + 30.25 / 60 = 56.50417.
    result = d + (m + s / 60) / 60;
  }
  // The split works on the magnitude and the sign returns last: "-930" in mode DM gives -9.5.
  return v < 0 ? -result : result;
}

double roundToFiveDecimals(double degrees) {
  double v = degrees;
  readsAsNumber(formatFixed(degrees, 9, 5), v);
  return v;
}

GpsGridBuilder::GpsGridBuilder(std::string fileName) : fileName_(std::move(fileName)) {
  // Matches the five rows makeReference lays down before the first element.
  out_.grid.fixedRows = 5;
  out_.setsTower = true;
}

void GpsGridBuilder::openElement(const char* keyword, std::string_view name) {
  // This only notes the element; a second call before a point replaces the first.
  keyword_ = keyword;
  name_ = std::string(name);
  open_ = true;
}

void GpsGridBuilder::checkPosition(int lineNo, double latitude, double longitude) const {
  if (!std::isfinite(latitude) || !std::isfinite(longitude) || std::fabs(latitude) > 90 ||
      std::fabs(longitude) > 180)
    throw FormatError(fileName_, lineNo,
                      "latitude " + formatFixed(latitude, 0, 6) + ", longitude " +
                          formatFixed(longitude, 0, 6) + " lies beyond +-90 or +-180 degrees");
}

void GpsGridBuilder::makeReference(int lineNo, double latitude, double longitude) {
  // The first point becomes the reference: it must be one the reference
  // dialog takes.
  using B = ReferenceBounds;
  // The values must have passed checkPosition, since a NaN would slip through these comparisons.
  if (latitude < B::kLatitudeMin || latitude > B::kLatitudeMax || longitude < B::kLongitudeMin ||
      longitude > B::kLongitudeMax)
    throw FormatError(fileName_, lineNo,
                      "the first point, at latitude " + formatFixed(latitude, 0, 6) + ", longitude " +
                          formatFixed(longitude, 0, 6) + ", cannot be the map's reference (latitude " +
                          boundText(B::kLatitudeMin) + " to " + boundText(B::kLatitudeMax) + ", longitude " +
                          boundText(B::kLongitudeMin) + " to " + boundText(B::kLongitudeMax) + ")");
  ref_.Latitude = latitude;
  ref_.Longitude = longitude;
  ref_.X = 0;
  ref_.Y = 0;
  // From here on hasPoint() is true and addPoint converts instead of making a reference.
  ref_.Defined = true;
  std::vector<MapGridRow>& rows = out_.grid.rows;
  // Discards whatever rows exist, so a reference must be made before any point is added.
  rows.assign(5, MapGridRow{});
  rows[0] = keywordRow("Tower:", "");
  rows[1] = valueRow(0, 0);
  writeReferenceBlock(out_.grid, 0, 0, longitude, latitude);
}

void GpsGridBuilder::addReferenceOnly(int lineNo, double latitude, double longitude) {
  checkPosition(lineNo, latitude, longitude);
  // The next addPoint takes the later-point path, so it gets a keyword row only if openElement was
  // called.
  makeReference(lineNo, latitude, longitude);
}

void GpsGridBuilder::addPoint(int lineNo, double latitude, double longitude) {
  checkPosition(lineNo, latitude, longitude);
  std::vector<MapGridRow>& rows = out_.grid.rows;
  if (!ref_.Defined) {
    makeReference(lineNo, latitude, longitude);
    // The first point always gets an element, an unnamed border if none was asked for.
    rows.push_back(keywordRow(open_ ? keyword_ : "Border:", open_ ? name_ : ""));
    rows.push_back(valueRow(0, 0));
    open_ = false;
    return;
  }
  if (open_) {
    rows.push_back(keywordRow(keyword_, name_));
    open_ = false;
  }
  // latlong2xy converts in place: x goes in as the longitude and y as the latitude.
  double x = longitude;
  double y = latitude;
  latlong2xy(x, y, ref_);
  rows.push_back(valueRow(x, y));
}

GpsImport GpsGridBuilder::finish(int lastLine) {
  if (!ref_.Defined)
    throw FormatError(fileName_, std::max(lastLine, 1), "the file holds no point; nothing was imported");
  out_.reference = ref_;
  // The grid is moved out, so the builder is spent after this call.
  return std::move(out_);
}

}  // namespace orvane
