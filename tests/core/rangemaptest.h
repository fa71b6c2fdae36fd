#pragma once
// Shared set-up of the range map tests: the shared map saved and put back
// around each test, range files written into a fresh folder, and a whole
// picture of grid and shared map to show that a failed command changed nothing.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "mapeditor/core/mapgrid.h"
#include "model/rangemap.h"
#include "testfiles.h"

namespace rangemaptest {

// One literal: GCC 12 with link-time optimisation takes the copy of a short
// string into a longer one for an over-read (a false positive).
inline std::string exampleMapPath() { return ORVANE_SOURCE_DIR "/data/maps/CLUBFIELD.RAN"; }

// Everything a range map command may change.
struct MapState {
  orvane::MapGrid grid;
  std::unique_ptr<TMap> map = std::make_unique<TMap>(Globals::RangeMap);
  int count = Globals::MapCount;
  std::array<std::string, kMaxMapNames + 1> names = Globals::MapNames;
  double towerX = Globals::TowerX;
  double towerY = Globals::TowerY;
  TMapRef ref = Globals::MapRef;

  explicit MapState(const orvane::MapGrid& g = {}) : grid(g) {}

  void restore() const {
    Globals::RangeMap = *map;
    Globals::MapCount = count;
    Globals::MapNames = names;
    Globals::TowerX = towerX;
    Globals::TowerY = towerY;
    Globals::MapRef = ref;
  }
};

inline void expectSame(const MapState& before, const orvane::MapGrid& grid, const std::string& what) {
  EXPECT_EQ(grid.rows, before.grid.rows) << what;
  EXPECT_EQ(grid.fixedRows, before.grid.fixedRows) << what;
  EXPECT_EQ(Globals::MapCount, before.count) << what;
  EXPECT_EQ(Globals::TowerX, before.towerX) << what;
  EXPECT_EQ(Globals::TowerY, before.towerY) << what;
  EXPECT_EQ(Globals::MapRef.Defined, before.ref.Defined) << what;
  EXPECT_EQ(Globals::MapRef.Latitude, before.ref.Latitude) << what;
  EXPECT_EQ(Globals::MapRef.Longitude, before.ref.Longitude) << what;
  EXPECT_EQ(Globals::MapRef.X, before.ref.X) << what;
  EXPECT_EQ(Globals::MapRef.Y, before.ref.Y) << what;
  EXPECT_EQ(Globals::MapNames, before.names) << what;
  for (int i = 0; i < before.count; ++i) {
    const auto k = static_cast<size_t>(i);
    ASSERT_EQ(Globals::RangeMap.Kind[k], before.map->Kind[k]) << what << " entry " << i;
    ASSERT_EQ(Globals::RangeMap.X[k], before.map->X[k]) << what << " entry " << i;
    ASSERT_EQ(Globals::RangeMap.Y[k], before.map->Y[k]) << what << " entry " << i;
    ASSERT_EQ(Globals::RangeMap.NameIndex[k], before.map->NameIndex[k]) << what << " entry " << i;
  }
}

// Puts the shared map back as the test found it.
class RangeMapTest : public ::testing::Test {
 protected:
  void SetUp() override { dir_ = testfiles::freshDir(); }
  void TearDown() override {
    saved_.restore();
    std::filesystem::remove_all(dir_);
  }
  std::string file(const std::string& name, const std::string& text) {
    const std::filesystem::path p = dir_ / name;
    testfiles::writeFile(p, text);
    return p.string();
  }
  std::string path(const std::string& name) const { return (dir_ / name).string(); }

  std::filesystem::path dir_;

 private:
  MapState saved_;
};

}  // namespace rangemaptest
