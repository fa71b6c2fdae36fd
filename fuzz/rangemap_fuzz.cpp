// A range file (.RAN) read as the map editor's Load reads it; the grid it
// gives must save, and the saved file read back to the same grid.
#include "fuzz/fuzzcheck.h"
#include "mapeditor/core/rangefile.h"

namespace {
const char* const kFile = "FUZZ.RAN";
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  orvane::TextReader reader(fuzz::fileText(data, size), kFile);
  orvane::RangeFileMap map;
  if (!fuzz::succeeds([&] { map = orvane::readRangeText(reader); }, kFile)) return 0;
  const orvane::MapGrid& grid = map.grid;
  fuzz::require(grid.rowCount() >= 2 && grid.rows[0][0] == "Tower:", "a map was read without its tower rows");
  fuzz::require(grid.fixedRows == (map.reference.Defined ? 5 : 2),
                "the fixed rows do not match the reference");

  std::string saved;
  const auto refusedSave = fuzz::refusal([&] { saved = orvane::rangeFileText(grid, "SAVED.RAN"); });
  fuzz::require(!refusedSave, "a map that loaded does not save: " + refusedSave.value_or(""));
  orvane::TextReader savedReader(saved, "SAVED.RAN");
  orvane::RangeFileMap again;
  const auto refusedLoad = fuzz::refusal([&] { again = orvane::readRangeText(savedReader); });
  fuzz::require(!refusedLoad, "a saved map does not load again: " + refusedLoad.value_or(""));
  fuzz::require(again.grid.rows == grid.rows && again.grid.fixedRows == grid.fixedRows,
                "a saved map loads again as another grid");
  return 0;
}
