/*
 * Parses range file text into a LoadedMap and, as a separate step, copies that over the shared
 * globals. Both public readers feed one parser, which needs the tower first because most points
 * are stored relative to it. Errors are thrown while only the local result has been touched, so a
 * caller commits after a read that returned.
 */
#include "mapeditor/core/compassmapfile.h"

#include <utility>

#include "mapeditor/core/rangeline.h"
#include "model/errors.h"
#include "model/textreader.h"

namespace orvane {

static LoadedMap readCompassMap(TextReader in) {
  const std::string fileName = in.fileName();
  LoadedMap out;
  TMap& map = *out.map;
  readRangeTower(in, out.towerX, out.towerY);
  const std::vector<NumberedRangeLine> lines = readRangeElements(in);

  int names = 0;
  bool header = false;  // the next value line takes headerKind
  int headerKind = 0;
  bool sector = false;
  for (size_t k = 0; k < lines.size(); ++k) {
    const auto& [lineNo, line] = lines[k];
    if (line.lineClass == RangeLineClass::Keyword) {
      // A keyword adds no entry itself; it sets the kind for the next point. Of two keywords in a
      // row, the later one wins.
      headerKind = line.kind;
      header = true;
      sector = line.kind == kKindSector;
      if (line.kind == kKindReference) {
        // Its two lines also become entries, below.
        readRangeReference(lines, k, fileName, out.ref);
        out.hasReference = true;
      }
      if (rangeKindTakesName(line.kind)) {
        if (names >= kMaxMapNames)
          throw FormatError(fileName, lineNo,
                            "more than " + std::to_string(kMaxMapNames) + " named elements");
        // Slot 0 is never filled, so it can stand for no name.
        out.names[static_cast<size_t>(++names)] = line.name;
      }
      continue;
    }

    // Every other line, a second "Tower:" among them, is a point.
    if (out.count >= kMaxMapEntries)
      throw FormatError(fileName, lineNo, "more than " + std::to_string(kMaxMapEntries) + " map entries");
    // Past this check, a point without a pending header has an entry before it, which the Kind[i -
    // 1] lookup below relies on.
    if (!header && out.count == 0) throw FormatError(fileName, lineNo, "a point before any element");
    const double x = rangeValue(line.first);
    const double y = rangeValue(line.second);
    const size_t i = static_cast<size_t>(out.count);
    // With the tower at x 100, a point at 130 is stored as 30, but a sector's values stay as
    // written.
    map.X[i] = sector ? x : x - out.towerX;
    map.Y[i] = sector ? y : y - out.towerY;
    map.NameIndex[i] = static_cast<std::uint8_t>(names);
    if (header) {
      map.Kind[i] = static_cast<std::uint8_t>(headerKind);
      header = false;
    } else {
      map.Kind[i] = static_cast<std::uint8_t>(nextMapKind(map.Kind[i - 1]));
    }
    ++out.count;
  }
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
  // Without this condition, a file lacking a reference would replace the current one with the
  // default.
  if (loaded.hasReference) Globals::MapRef = loaded.ref;
}

}  // namespace orvane
