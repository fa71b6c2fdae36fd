// A range file loaded into the map editor's grid, then Update Map: the grid
// becomes the shared range map, or the shared map stays exactly as it was.
#include "fuzz/fuzzcheck.h"
#include "mapeditor/core/rangefile.h"
#include "mapeditor/core/updatemap.h"
#include "model/rangemap.h"

namespace {

// This name labels the reader in messages and is also handed to fuzz::succeeds with the read.
const char* const kFile = "FUZZ.RAN";

// A small map standing before each input.
void setSharedMap() {
  // Starting from an empty TMap clears the slots beyond the four set below, which an earlier
  // accepted input may have filled.
  Globals::RangeMap = TMap{};
  Globals::MapNames = {};
  for (int i = 0; i < 4; ++i) {
    Globals::RangeMap.X[static_cast<size_t>(i)] = 10.0 * i;
    Globals::RangeMap.Y[static_cast<size_t>(i)] = -5.0 * i;
    // Entry 0 opens the border and entries 1 to 3 carry 101 as the points that follow it.
    Globals::RangeMap.Kind[static_cast<size_t>(i)] = static_cast<std::uint8_t>(i == 0 ? kKindBorder : 101);
    Globals::RangeMap.NameIndex[static_cast<size_t>(i)] = 1;
  }
  // The name stands in slot 1 because all four entries carry NameIndex 1.
  Globals::MapNames[1] = "Field";
  // The count and tower position are repeated as literals in the check after a refused update, so
  // both places must change together. 12.5 and -3 are exact in binary, which lets that check use
  // ==.
  Globals::MapCount = 4;
  Globals::TowerX = 12.5;
  Globals::TowerY = -3;
}

// Compares the arrays whole, not just the first MapCount entries, so a stray write past the count
// shows up too.
bool sameMap(const TMap& a, const TMap& b) {
  return a.X == b.X && a.Y == b.Y && a.Kind == b.Kind && a.NameIndex == b.NameIndex;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static TMap* before = new TMap;  // some 200 kB, kept between inputs
  orvane::TextReader reader(fuzz::fileText(data, size), kFile);
  orvane::RangeFileMap map;
  if (!fuzz::succeeds([&] { map = orvane::readRangeText(reader); }, kFile)) return 0;

  setSharedMap();
  *before = Globals::RangeMap;
  const auto names = Globals::MapNames;
  int count = -1;
  if (!fuzz::succeeds([&] { count = orvane::updateMap(map.grid); })) {
    fuzz::require(sameMap(Globals::RangeMap, *before) && Globals::MapNames == names &&
                      Globals::MapCount == 4 && Globals::TowerX == 12.5 && Globals::TowerY == -3,
                  "a refused Update Map changed the shared map");
    return 0;
  }
  fuzz::require(count == Globals::MapCount && count >= 0 && count <= kMaxMapEntries,
                "Update Map left a count outside the map");
  for (int i = 0; i < count; ++i) {
    const int kind = Globals::RangeMap.Kind[static_cast<size_t>(i)];
    fuzz::require((kind >= 1 && kind <= 10) || (kind >= 101 && kind <= 110) || kind == kKindReference ||
                      kind == kKindReference + 100,
                  "Update Map wrote an entry of unknown kind " + std::to_string(kind));
  }
  return 0;
}
