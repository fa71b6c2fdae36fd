// A range file read by the compass plot's Load Map, straight into the shared
// range map with its names, tower position and reference.
#include "fuzz/fuzzcheck.h"
#include "mapeditor/core/compassmapfile.h"
#include "model/rangemap.h"

namespace {
const char* const kFile = "FUZZ.RAN";
}

// A file the reader refuses ends the run early, but only if the error text contains FUZZ.RAN; an
// error without that name aborts.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  orvane::LoadedMap loaded;
  if (!fuzz::succeeds([&] { loaded = orvane::readCompassMapText(fuzz::fileText(data, size), kFile); }, kFile))
    return 0;
  fuzz::require(loaded.count >= 0 && loaded.count <= kMaxMapEntries,
                "a map was read with a count outside the map");
  int lastName = 0;
  for (int i = 0; i < loaded.count; ++i) {
    const auto at = static_cast<size_t>(i);
    const int kind = loaded.map->Kind[at];
    // Accepted kinds are 1 to 10 and the reference kind, each also with 100 added, so 3 and 103
    // both pass.
    fuzz::require((kind >= 1 && kind <= 10) || (kind >= 101 && kind <= 110) || kind == kKindReference ||
                      kind == kKindReference + 100,
                  "Load Map read an entry of unknown kind " + std::to_string(kind));
    // Index 0 means no named element came before the point. Names fill slots from 1, so an index
    // equal to kMaxMapNames is still valid.
    lastName = std::max<int>(lastName, loaded.map->NameIndex[at]);
  }
  fuzz::require(lastName <= kMaxMapNames, "an entry names an element beyond the names");

  // Known values go in first, so a commit that wrongly overwrites the reference shows up in the
  // last check.
  Globals::MapRef = TMapRef{1, 2, 3, 4, true};
  orvane::commitCompassMap(loaded);
  fuzz::require(Globals::MapCount == loaded.count && Globals::TowerX == loaded.towerX &&
                    Globals::TowerY == loaded.towerY,
                "Load Map did not put the map read in place");
  fuzz::require(loaded.hasReference || (Globals::MapRef.Defined && Globals::MapRef.Latitude == 1),
                "a map without a reference changed the reference point");
  return 0;
}
