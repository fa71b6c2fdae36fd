/*
 * Turns the editor's text rows into numeric map entries in two phases. One pass over the rows
 * checks them and fills a map and name table of its own; any refusal throws out of this phase.
 * Only then is the result copied over the shared globals, which nothing later can interrupt with a
 * refusal.
 */
#include "mapeditor/core/updatemap.h"

#include <memory>

#include "mapeditor/core/rangeline.h"
#include "mapeditor/core/rangemap.h"
#include "model/errors.h"

namespace orvane {

namespace {

[[noreturn]] void refuse(int row, const std::string& what) {
  throw OrvaneError("Update Map: row " + std::to_string(row + 1) + " " + what + "; the map was not changed");
}

}  // namespace

int updateMap(const MapGrid& grid) {
  double towerX = 0;
  double towerY = 0;
  if (grid.rowCount() < 2 || !grid.rows[1][0].empty() || !readsAsNumber(grid.rows[1][1], towerX) ||
      !readsAsNumber(grid.rows[1][2], towerY))
    refuse(1, "must hold the tower position as two numbers");

  // Some 200 kB: built on the heap, copied in on success.
  auto map = std::make_unique<TMap>();
  // Slot 0 stays empty, since the first named element takes slot 1.
  auto names = std::make_unique<std::array<std::string, kMaxMapNames + 1>>();
  int count = 0;
  int nameCount = 0;
  int pendingKind = 0;  // the keyword waiting for its first point
  bool sector = false;
  for (int r = 2; r < grid.rowCount(); ++r) {
    const MapGridRow& row = grid.rows[static_cast<size_t>(r)];
    if (!row[0].empty()) {
      const int kind = rangeKeywordKind(row[0]);
      if (kind == 0) refuse(r, "holds \"" + row[0] + "\", which is not a map keyword");
      if (rangeKindTakesName(kind)) {
        if (nameCount == kMaxMapNames)
          refuse(r, "is element " + std::to_string(nameCount + 1) + ": a map holds at most " +
                        std::to_string(kMaxMapNames) + " named elements");
        (*names)[static_cast<size_t>(++nameCount)] = row[1];
      }
      // A keyword directly after another replaces it: the earlier one gives no entry, but a name
      // it took keeps its slot.
      pendingKind = kind;
      sector = kind == kKindSector;
      continue;
    }
    double x = 0;
    double y = 0;
    if (!readsAsNumber(row[1], x) || !readsAsNumber(row[2], y)) continue;
    // Also guards the lookup of entry i - 1 below: entry 0 gets here only with a keyword pending.
    if (pendingKind == 0 && count == 0) refuse(r, "holds a point before any element keyword");
    if (count == kMaxMapEntries)
      refuse(r, "is one point too many: a map holds at most " + std::to_string(kMaxMapEntries) + " points");
    const auto i = static_cast<size_t>(count++);
    // Three rows under "Border:" get kinds 1, 101, 101. The largest kind, 150 after a reference's
    // 50, still fits the byte.
    map->Kind[i] = static_cast<std::uint8_t>(pendingKind != 0 ? pendingKind : nextMapKind(map->Kind[i - 1]));
    pendingKind = 0;
    // With the tower at X 500, a point typed as 620 is stored as 120.
    map->X[i] = sector ? x : x - towerX;
    map->Y[i] = sector ? y : y - towerY;
    map->NameIndex[i] = static_cast<std::uint8_t>(nameCount);
  }

  // Entries from count on keep old values; MapCount marks them as out of use.
  for (size_t i = 0; i < static_cast<size_t>(count); ++i) {
    Globals::RangeMap.X[i] = map->X[i];
    Globals::RangeMap.Y[i] = map->Y[i];
    Globals::RangeMap.Kind[i] = map->Kind[i];
    Globals::RangeMap.NameIndex[i] = map->NameIndex[i];
  }
  Globals::MapNames = std::move(*names);
  Globals::MapCount = count;
  Globals::TowerX = towerX;
  Globals::TowerY = towerY;
  return count;
}

}  // namespace orvane
