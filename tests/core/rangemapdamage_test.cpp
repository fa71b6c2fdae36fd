// Damaged copies of the example map: each loads or raises the program's error,
// and whatever loads goes through Update Map, Save and Append the same way.
// Run under the sanitizers this shows no read past a line or a table.
#include <gtest/gtest.h>

#include <random>

#include "mapeditor/core/rangeappend.h"
#include "mapeditor/core/rangefile.h"
#include "mapeditor/core/updatemap.h"
#include "model/errors.h"
#include "rangemaptest.h"

namespace {

class DamagedMap : public rangemaptest::RangeMapTest {};

std::string mutate(std::string text, std::mt19937& rng) {
  const auto pick = [&](size_t n) {
    return n == 0 ? size_t{0} : std::uniform_int_distribution<size_t>(0, n - 1)(rng);
  };
  static const std::string alphabet = std::string("0123456789 .-+eE:\r\n\t$abcTowerEnd") + '\0' + "\xff";
  const int edits = 1 + static_cast<int>(pick(4));
  for (int e = 0; e < edits && !text.empty(); ++e) {
    const size_t at = pick(text.size());
    switch (pick(6)) {
      case 0:
        text[at] = alphabet[pick(alphabet.size())];
        break;
      case 1:
        text.erase(at, 1 + pick(12));
        break;
      case 2:
        text.insert(at, 1 + pick(6), alphabet[pick(alphabet.size())]);
        break;
      case 3:
        text.resize(at);
        break;
      case 4: {  // a whole line taken out or doubled
        const size_t start = text.rfind('\n', at) == std::string::npos ? 0 : text.rfind('\n', at) + 1;
        const size_t end = text.find('\n', at) == std::string::npos ? text.size() : text.find('\n', at) + 1;
        const std::string line = text.substr(start, end - start);
        if (pick(2) == 0)
          text.erase(start, end - start);
        else
          text.insert(start, line);
        break;
      }
      default:
        text.insert(at, std::to_string(static_cast<long long>(rng()) - (1LL << 31)) + "e30");
        break;
    }
  }
  return text;
}

}  // namespace

TEST_F(DamagedMap, LoadsOrRaisesTheProgramsErrorNeverMore) {
  const std::string original = testfiles::readFile(rangemaptest::exampleMapPath());
  std::mt19937 rng(20261226);
  int loaded = 0;
  int refused = 0;
  for (int n = 0; n < 1500; ++n) {
    const std::string p = file("DAMAGED.RAN", mutate(original, rng));
    orvane::MapGrid grid = orvane::newMapGrid();
    try {
      orvane::loadRangeFile(p, grid);
      ++loaded;
    } catch (const orvane::OrvaneError&) {
      ++refused;
      continue;
    }
    try {
      orvane::updateMap(grid);
    } catch (const orvane::OrvaneError&) {
    }
    try {
      orvane::saveRangeFile(grid, path("SAVED.RAN"));
    } catch (const orvane::OrvaneError&) {
    }
    Globals::MapRef.Defined = true;
    try {
      orvane::appendRangeFile(p, grid);
    } catch (const orvane::OrvaneError&) {
    }
  }
  // The mutations hit both roads.
  EXPECT_GT(loaded, 100);
  EXPECT_GT(refused, 100);
}
