// PCX5 text file: header lines (the datum and the position format), track
// points "T", waypoints "W" and section headers "H".
#include <cctype>

#include "mapeditor/core/gpsimport.h"
#include "mapeditor/core/gpsline.h"
#include "mapeditor/core/rangeline.h"
#include "mapeditor/core/windows1252.h"
#include "model/errors.h"
#include "model/textreader.h"

namespace orvane {

namespace {

// The datum name of an "M" line: after the type letter, up to the first gap
// of two blanks (the datum's index and parameters follow it).
std::string datumName(std::string_view line) {
  std::string_view rest = line.substr(1);
  while (!rest.empty() && rest.front() == ' ') rest.remove_prefix(1);
  if (rest.size() >= 2 && std::isalpha(static_cast<unsigned char>(rest[0])) && rest[1] == ' ')
    rest.remove_prefix(2);
  const size_t gap = rest.find("  ");
  return std::string(trimBlanks(rest.substr(0, gap)));
}

// A datum name as the message shows it: as it stands while it is short plain
// text, else quoted short (a damaged or binary file).
std::string plainOrQuoted(const std::string& name) {
  if (name.size() > 40) return quoteWord(name);
  for (char c : name)
    if (c < 0x20 || c > 0x7E) return quoteWord(name);
  return name;
}

bool isWgs84(const std::string& name) {
  std::string squeezed;
  for (char c : name)
    if (c != ' ' && c != '\t') squeezed += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return squeezed == "WGS84";
}

// The number text of a position from `from` on: it starts at the first
// number character, the hemisphere letter `minus` read as a sign (the other
// one, like any letter, as a blank), and runs to the next blank. Empty when
// the line has none.
std::string positionText(std::string_view line, size_t& from, char minus) {
  size_t i = from;
  while (i < line.size()) {
    const char c = line[i];
    if (c == minus || c == '+' || c == '-' || c == '.' || (c >= '0' && c <= '9')) break;
    ++i;
  }
  if (i >= line.size()) {
    from = i;
    return {};
  }
  std::string text;
  if (line[i] == minus) {
    text = "-";
    ++i;
  }
  while (i < line.size() && line[i] != ' ') text += line[i++];
  from = i;
  return text;
}

}  // namespace

GpsImport readPcx5Text(std::string_view text, const std::string& fileName) {
  const std::vector<std::string_view> lines = gpsLines(text);
  const int lastLine = static_cast<int>(lines.size());

  // Header: every datum line must be WGS 84, the only datum the conversion
  // knows; the position format line gives the mode.
  bool datum = false;
  int formatLine = 0;
  std::string mode;
  for (size_t i = 0; i < lines.size(); ++i) {
    const std::string_view line = lines[i];
    if (line.substr(0, 11) == "M  G WGS 84") {
      datum = true;  // the datum line as PCX5 itself writes it, whatever follows
    } else if (!line.empty() && line[0] == 'M') {
      const std::string name = datumName(line);
      if (!isWgs84(name))
        throw FormatError(fileName, static_cast<int>(i) + 1,
                          "datum " + plainOrQuoted(name) + " is not WGS 84");
      datum = true;
    } else if (line.substr(0, 11) == "U  LAT LON ") {
      formatLine = static_cast<int>(i) + 1;
      // Trailing blanks only: a blank before the mode leaves it none of the three.
      std::string_view m = line.substr(11, 3);
      while (!m.empty() && (m.back() == ' ' || m.back() == '\t')) m.remove_suffix(1);
      mode = upperCase(m);
    }
  }
  if (!datum)
    throw FormatError(fileName, lastLine, "no datum line \"M  G WGS 84\"; the file is no PCX5 file");
  if (formatLine == 0)
    throw FormatError(fileName, lastLine,
                      "no position format line \"U  LAT LON \"; the file is no PCX5 file");
  if (mode == "DEG") mode = "D";  // map programs' name for decimal degrees
  if (mode != "D" && mode != "DM" && mode != "DMS")
    throw FormatError(fileName, formatLine,
                      "position format " + quoteWord(mode) + " is none of D, DM and DMS");

  GpsGridBuilder grid(fileName);
  for (size_t i = 0; i < lines.size(); ++i) {
    const std::string_view line = lines[i];
    const int lineNo = static_cast<int>(i) + 1;
    if (line.empty()) continue;
    const char kind = line[0];
    if (kind == 'H') {
      if (grid.hasPoint()) grid.openElement("Border:", "");
      continue;
    }
    if (kind != 'T' && kind != 'W') continue;
    if (kind == 'W' && line.size() < 9) throw FormatError(fileName, lineNo, "the waypoint line is cut short");
    size_t at = kind == 'W' ? 9 : 0;
    const std::string latText = positionText(line, at, 'S');
    const std::string lonText = positionText(line, at, 'W');
    if (latText.empty() || lonText.empty())
      throw FormatError(fileName, lineNo,
                        kind == 'W' ? "the waypoint line is cut short" : "the track line is cut short");
    double check = 0;
    for (const std::string* t : {&latText, &lonText})
      if (!readsAsNumber(*t, check))
        throw FormatError(fileName, lineNo, quoteWord(*t) + " is not a position");
    const double latitude = roundToFiveDecimals(PCX5(latText, mode));
    const double longitude = roundToFiveDecimals(PCX5(lonText, mode));
    if (kind == 'W') grid.openElement("Point:", nameFromWindowsFile(line.substr(3, 6)));
    grid.addPoint(lineNo, latitude, longitude);
  }
  return grid.finish(lastLine);
}

}  // namespace orvane
