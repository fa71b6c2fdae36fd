/*
 * Turns grid rows into map entries: buildMap walks the rows once, remembers the last keyword and
 * makes one entry of each row with two numbers below it. Both public functions run it on a
 * BuiltMap of their own; updateMapRefusal keeps only the reason, while updateMap copies the result
 * to Globals once the whole grid has passed.
 */
#include "mapeditor/core/updatemap.h"

#include <memory>
#include <optional>

#include "mapeditor/core/rangeline.h"
#include "model/errors.h"
#include "model/rangemap.h"

namespace orvane {

namespace {

// The map a grid gives, built aside: some 200 kB, so on the heap.
struct BuiltMap {
  std::unique_ptr<TMap> map = std::make_unique<TMap>();
  // Names count from 1; entry 0 stays empty for points before the first named element.
  std::unique_ptr<std::array<std::string, kMaxMapNames + 1>> names =
      std::make_unique<std::array<std::string, kMaxMapNames + 1>>();
  int count = 0;
  double towerX = 0;
  double towerY = 0;
};

// The row (counted from 1) a map cannot be built past, and why.
struct MapRefusal {
  int row = 0;
  std::string what;
};

std::optional<MapRefusal> buildMap(const MapGrid& grid, BuiltMap& out) {
  auto refusal = [](int row, std::string what) { return MapRefusal{row + 1, std::move(what)}; };
  if (grid.rowCount() < 2 || !grid.rows[1][0].empty() || !readsAsNumber(grid.rows[1][1], out.towerX) ||
      !readsAsNumber(grid.rows[1][2], out.towerY))
    return refusal(1, "must hold the tower position as two numbers");

  TMap& map = *out.map;
  int& count = out.count;
  int nameCount = 0;
  int pendingKind = 0;  // the keyword waiting for its first point
  bool sector = false;
  for (int r = 2; r < grid.rowCount(); ++r) {
    const MapGridRow& row = grid.rows[static_cast<size_t>(r)];
    if (!row[0].empty()) {
      const int kind = rangeKeywordKind(row[0]);
      if (kind == 0) return refusal(r, "holds \"" + row[0] + "\", which is not a map keyword");
      if (rangeKindTakesName(kind)) {
        if (nameCount == kMaxMapNames)
          return refusal(r, "is element " + std::to_string(nameCount + 1) + ": a map holds at most " +
                                std::to_string(kMaxMapNames) + " named elements");
        (*out.names)[static_cast<size_t>(++nameCount)] = row[1];
      }
      // A keyword with no points below it gives no entry, as the next keyword replaces it here; a
      // name it takes has been counted all the same.
      pendingKind = kind;
      sector = kind == kKindSector;
      continue;
    }
    double x = 0;
    double y = 0;
    // A skipped row leaves pendingKind set, so the keyword waits for the next full row.
    if (!readsAsNumber(row[1], x) || !readsAsNumber(row[2], y)) continue;
    if (pendingKind == 0 && count == 0) return refusal(r, "holds a point before any element keyword");
    if (count == kMaxMapEntries)
      return refusal(
          r, "is one point too many: a map holds at most " + std::to_string(kMaxMapEntries) + " points");
    const auto i = static_cast<size_t>(count++);
    // The first point has the keyword's kind, later ones the kind nextMapKind gives from the entry
    // before. That entry exists: a pendingKind of 0 gets past the refusal above only when count is
    // at least 1.
    map.Kind[i] = static_cast<std::uint8_t>(pendingKind != 0 ? pendingKind : nextMapKind(map.Kind[i - 1]));
    pendingKind = 0;
    // Positions are kept relative to the tower: X 350 with the tower at 100 is stored as 250. Rows
    // of a sector go in as typed.
    map.X[i] = sector ? x : x - out.towerX;
    map.Y[i] = sector ? y : y - out.towerY;
    map.NameIndex[i] = static_cast<std::uint8_t>(nameCount);
  }
  return std::nullopt;
}

}  // namespace

std::string updateMapRefusal(const MapGrid& grid) {
  BuiltMap built;
  const std::optional<MapRefusal> refusal = buildMap(grid, built);
  return refusal ? "row " + std::to_string(refusal->row) + " " + refusal->what : std::string();
}

int updateMap(const MapGrid& grid) {
  BuiltMap built;
  if (const std::optional<MapRefusal> refusal = buildMap(grid, built))
    throw OrvaneError("Update Map: row " + std::to_string(refusal->row) + " " + refusal->what +
                      "; the map was not changed");
  const TMap* const map = built.map.get();
  const int count = built.count;
  // Entries from count on keep their old contents; MapCount tells how many are valid.
  for (size_t i = 0; i < static_cast<size_t>(count); ++i) {
    Globals::RangeMap.X[i] = map->X[i];
    Globals::RangeMap.Y[i] = map->Y[i];
    Globals::RangeMap.Kind[i] = map->Kind[i];
    Globals::RangeMap.NameIndex[i] = map->NameIndex[i];
  }
  Globals::MapNames = std::move(*built.names);
  Globals::MapCount = count;
  Globals::TowerX = built.towerX;
  Globals::TowerY = built.towerY;
  return count;
}

}  // namespace orvane
