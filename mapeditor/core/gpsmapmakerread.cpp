// Map Maker file: map metres as they stand, elements opened by a header
// field ("Border:1"), a point in one line with its name, "END" and the name
// closing a line element.
#include <algorithm>
#include <cctype>

#include "mapeditor/core/gpsimport.h"
#include "mapeditor/core/gpsline.h"
#include "mapeditor/core/rangeline.h"
#include "mapeditor/core/windows1252.h"
#include "model/errors.h"
#include "model/textreader.h"

namespace orvane {

namespace {

std::string withoutQuotes(std::string_view s) {
  std::string out;
  for (char c : s)
    if (c != '"') out += c;
  return out;
}

// A value cell as the file has it, trailing blanks dropped (leading blanks
// stay, so that the file's text comes back as it was written).
std::string cellText(std::string_view field) {
  while (!field.empty() && (field.back() == ' ' || field.back() == '\t')) field.remove_suffix(1);
  return std::string(field);
}

bool isNumberField(std::string_view field) {
  double v = 0;
  return readsAsNumber(trimBlanks(field), v);
}

// The export appends the element's number to a point's name: "Camp3" for
// "Point:3". The number comes off when it matches the header's.
std::string pointName(std::string_view header, std::string_view nameField) {
  std::string name = withoutQuotes(nameField);
  const std::string head = withoutQuotes(header);
  const size_t colon = head.find(':');
  if (colon == std::string::npos) return name;
  const std::string number(trimBlanks(std::string_view(head).substr(colon + 1)));
  if (number.empty() || name.size() < number.size()) return name;
  for (char c : number)
    if (!std::isdigit(static_cast<unsigned char>(c))) return name;
  if (name.compare(name.size() - number.size(), number.size(), number) == 0)
    name.resize(name.size() - number.size());
  return name;
}

}  // namespace

GpsImport readMapMakerText(std::string_view text, const std::string& fileName) {
  GpsImport out;
  std::vector<MapGridRow>& rows = out.grid.rows;
  rows.assign(2, MapGridRow{});
  out.grid.fixedRows = 2;
  bool tower = false;
  int element = 0;  // the row of the open element's keyword; 0: none yet

  const std::vector<std::string_view> lines = gpsLines(text);
  for (size_t i = 0; i < lines.size(); ++i) {
    const std::string_view line = lines[i];
    const int lineNo = static_cast<int>(i) + 1;
    if (isBlankLine(line)) continue;
    std::vector<std::string_view> f = commaFields(line);
    f.resize(std::max<size_t>(f.size(), 4));
    const std::string key = upperCase(trimBlanks(withoutQuotes(f[0])));
    const std::string whole = upperCase(line);
    auto isEmpty = [](std::string_view s) { return trimBlanks(s).empty(); };

    if (isNumberField(f[0]) && isNumberField(f[1])) {
      if (element == 0)
        throw FormatError(fileName, lineNo, "a point before any element (\"Border:\", \"Point:\" ...)");
      rows.push_back({"", cellText(f[0]), cellText(f[1])});
      continue;
    }
    if (isNumberField(f[0])) continue;
    if (key == "END") {
      if (element > 0) rows[static_cast<size_t>(element)][1] = nameFromWindowsFile(withoutQuotes(f[1]));
      continue;
    }
    if (!isEmpty(f[2]) || !isEmpty(f[3])) {
      const bool isPoint = whole.find("POINT") != std::string::npos;
      const bool isTower = !isPoint && key.find("TOWER") != std::string::npos;
      if (!isPoint && !isTower) continue;
      if (!isNumberField(f[1]) || !isNumberField(f[2]))
        throw FormatError(fileName, lineNo,
                          "the position " + quoteWord(std::string(f[1])) + ", " +
                              quoteWord(std::string(f[2])) + " does not read as two numbers");
      if (isTower) {
        rows[0] = keywordRow("Tower:", "");
        rows[1] = {"", cellText(f[1]), cellText(f[2])};
        tower = true;
      } else {
        element = static_cast<int>(rows.size());
        rows.push_back(keywordRow("Point:", nameFromWindowsFile(pointName(f[0], f[3]))));
        rows.push_back({"", cellText(f[1]), cellText(f[2])});
      }
      continue;
    }
    if (!isEmpty(f[1])) continue;
    const char* keyword = "Border:";
    if (whole.find("ROAD") != std::string::npos) keyword = "Road:";
    if (whole.find("STRUCTURE") != std::string::npos) keyword = "Structure:";
    if (whole.find("WATER") != std::string::npos) keyword = "Water:";
    if (whole.find("TRACE") != std::string::npos) keyword = "Trace:";
    element = static_cast<int>(rows.size());
    rows.push_back(keywordRow(keyword, ""));
  }
  if (!tower && rows.size() == 2)
    throw FormatError(fileName, std::max<int>(static_cast<int>(lines.size()), 1),
                      "the file holds no tower and no element; nothing was imported");
  out.keepsTowerRows = !tower;
  return out;
}

}  // namespace orvane
