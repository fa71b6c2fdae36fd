#include "mapeditor/core/maprebuild.h"

#include <algorithm>

#include "mapeditor/core/mapreference.h"
#include "mapeditor/core/rangeline.h"
#include "model/rangemap.h"

namespace orvane {

void createnewmap(MapEdit& e) {
  e.grid = newMapGrid();
  e.CurRow = 6;
  e.CurCol = 1;
  Globals::MapRef.Defined = false;
}

void rebuildFromSharedMap(MapEdit& e) {
  MapGrid& g = e.grid;
  const size_t before = g.rows.size();
  for (MapGridRow& row : g.rows) row = {};
  e.CurRow = 2;
  e.CurCol = 1;
  if (Globals::MapCount <= 0) {
    createnewmap(e);
    e.markClean();
    return;
  }

  const TMap& map = Globals::RangeMap;
  const double towerX = Globals::TowerX;
  const double towerY = Globals::TowerY;
  Globals::MapRef.Defined = false;
  g.fixedRows = 2;
  g.rows.clear();
  g.rows.reserve(static_cast<size_t>(Globals::MapCount) * 2 + 8);
  g.rows.push_back(keywordRow("Tower:", ""));
  g.rows.push_back(valueRow(towerX, towerY));
  const int count = std::min(Globals::MapCount, kMaxMapEntries);
  for (int j = 0; j < count; ++j) {
    const auto i = static_cast<size_t>(j);
    const int kind = map.Kind[i];
    // A kind-50 entry right after a point's first entry is that point's
    // second row, not a reference block.
    const bool pointRow = kind == kKindReference && j > 0 && map.Kind[i - 1] == kKindPoint;
    if (kind == kKindReference && !pointRow) {
      Globals::MapRef.Defined = true;
      ++j;  // the block's second entry gives no row either
      continue;
    }
    if (kind >= kKindBorder && kind <= kKindMark)
      g.rows.push_back(keywordRow(rangeKeyword(kind), rangeKindTakesName(kind)
                                                          ? Globals::MapNames[map.NameIndex[i]]
                                                          : std::string()));
    const bool sector = kind == kKindSector || kind == kKindSector + 100;
    g.rows.push_back(sector ? valueRow(map.X[i], map.Y[i]) : valueRow(map.X[i] + towerX, map.Y[i] + towerY));
  }
  // Rows left over from a longer grid stay, empty, at the end.
  if (g.rows.size() < before - std::min(before, size_t{1})) g.rows.resize(before - 1);

  if (Globals::MapRef.Defined) {
    e.CurRow = 2;
    g.insertRows(2, 3);
    setreference(e);
  }
  e.markClean();
}

}  // namespace orvane
