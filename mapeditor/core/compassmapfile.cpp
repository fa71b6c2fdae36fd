#include "mapeditor/core/compassmapfile.h"

#include <utility>

#include "model/errors.h"
#include "model/textformat.h"
#include "model/textreader.h"

namespace orvane {

namespace {

struct Keyword {
  const char* token;
  int kind;
  bool named;
};

constexpr Keyword kKeywords[] = {
    {"Border:", kKindBorder, true},   {"Road:", kKindRoad, true},       {"Structure:", kKindStructure, true},
    {"Water:", kKindWater, true},     {"Point:", kKindPoint, true},     {"Trace:", kKindTrace, true},
    {"$MCT:", kKindMCTrace, false},   {"$MCP:", kKindMCImpact, false},  {"Sector:", kKindSector, true},
    {"Mark:", kKindMark, true},       {"Reference:", kKindReference, false},
};

// The line's text up to and including its first colon, or the whole line.
std::string lineToken(const std::string& line) {
  const size_t colon = line.find(':');
  return colon == std::string::npos ? line : line.substr(0, colon + 1);
}

// From the second character after the colon (the writer puts a blank there).
std::string lineName(const std::string& line) {
  const size_t colon = line.find(':');
  const size_t start = colon + 2;
  return start < line.size() ? line.substr(start) : std::string();
}

// The first two blank-separated words; a missing one is empty.
std::pair<std::string, std::string> valueTokens(const std::string& line) {
  std::string words[2];
  size_t pos = 0;
  for (std::string& w : words) {
    while (pos < line.size() && line[pos] == ' ') ++pos;
    const size_t start = pos;
    while (pos < line.size() && line[pos] != ' ') ++pos;
    w = line.substr(start, pos - start);
  }
  return {words[0], words[1]};
}

// A token that is not wholly a number reads as 0.
double tokenValue(const std::string& token) {
  double v = 0;
  return parseReal(token, v) ? v : 0.0;
}

bool isBlankLine(const std::string& line) { return line.find_first_not_of(" \t") == std::string::npos; }


}  // namespace

static LoadedMap readCompassMap(TextReader in) {
  const std::string fileName = in.fileName();
  LoadedMap out;
  TMap& map = *out.map;

  bool tower = false;
  while (!in.atEof()) {
    if (lineToken(in.readLine()) == "Tower:") {
      tower = true;
      break;
    }
  }
  if (!tower) in.fail("no \"Tower:\" line: this is not a range definition file");
  if (in.atEnd()) in.fail("no tower position after \"Tower:\"");
  // Free-format, as every reader of the program's numbers.
  out.towerX = in.readReal();
  out.towerY = in.readReal();
  in.skipLine();

  int names = 0;
  bool header = false;  // the next value line takes headerKind
  int headerKind = 0;
  bool sector = false;
  int referenceLines = 0;  // value lines still owed to a "Reference:"
  int referenceLine = 0;
  while (!in.atEof()) {
    const int lineNo = in.lineNo();
    const std::string line = in.readLine();
    if (line == "End:") break;
    if (isBlankLine(line)) continue;  // adds nothing
    const std::string token = lineToken(line);
    const Keyword* key = nullptr;
    for (const Keyword& k : kKeywords)
      if (token == k.token) key = &k;
    if (referenceLines > 0 && key)
      throw FormatError(fileName, referenceLine, "\"Reference:\" needs two lines of two numbers after it");
    if (key) {
      headerKind = key->kind;
      header = true;
      sector = key->kind == kKindSector;
      if (key->kind == kKindReference) {
        referenceLines = 2;
        referenceLine = lineNo;
      }
      if (key->named) {
        if (names >= kMaxMapNames)
          throw FormatError(fileName, lineNo, "more than " + std::to_string(kMaxMapNames) + " named elements");
        out.names[static_cast<size_t>(++names)] = lineName(line);
      }
      continue;
    }

    if (out.count >= kMaxMapEntries)
      throw FormatError(fileName, lineNo, "more than " + std::to_string(kMaxMapEntries) + " map entries");
    if (!header && out.count == 0) throw FormatError(fileName, lineNo, "a point before any element");
    const auto [first, second] = valueTokens(line);
    double x = 0, y = 0;
    if (referenceLines > 0) {
      if (!parseReal(first, x) || !parseReal(second, y))
        throw FormatError(fileName, lineNo, "the reference needs two numbers here");
      if (referenceLines == 2) {
        out.ref.X = x;
        out.ref.Y = y;
      } else {
        out.ref.Longitude = x;
        out.ref.Latitude = y;
        out.ref.Defined = true;
        out.hasReference = true;
      }
      --referenceLines;
    } else {
      x = tokenValue(first);
      y = tokenValue(second);
    }
    const size_t i = static_cast<size_t>(out.count);
    map.X[i] = sector ? x : x - out.towerX;
    map.Y[i] = sector ? y : y - out.towerY;
    map.NameIndex[i] = static_cast<std::uint8_t>(names);
    if (header) {
      map.Kind[i] = static_cast<std::uint8_t>(headerKind);
      header = false;
    } else
      map.Kind[i] = static_cast<std::uint8_t>(nextMapKind(map.Kind[i - 1]));
    ++out.count;
  }
  if (referenceLines > 0)
    throw FormatError(fileName, referenceLine, "\"Reference:\" needs two lines of two numbers after it");
  return out;
}

LoadedMap readCompassMapText(std::string text, const std::string& fileName) {
  return readCompassMap(TextReader(std::move(text), fileName));
}

LoadedMap readCompassMapFile(const std::string& path) { return readCompassMap(TextReader::fromFile(path)); }

void commitCompassMap(const LoadedMap& loaded) {
  Globals::RangeMap = *loaded.map;
  Globals::MapCount = loaded.count;
  Globals::MapNames = loaded.names;
  Globals::TowerX = loaded.towerX;
  Globals::TowerY = loaded.towerY;
  if (loaded.hasReference) Globals::MapRef = loaded.ref;
}

}  // namespace orvane
