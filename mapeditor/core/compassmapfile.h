#pragma once
// The compass plot's own reader of range definition files: the file goes
// straight into a map (no editor grid). Lines before the first "Tower:" are
// skipped, the next line's two numbers are the tower, the line exactly
// "End:" ends the map. The whole file is read into a LoadedMap first; the
// shared map, names, tower and reference change only when it was read whole.
#include <memory>
#include <string>

#include "model/rangemap.h"

namespace orvane {

struct LoadedMap {
  std::unique_ptr<TMap> map = std::make_unique<TMap>();
  int count = 0;
  std::array<std::string, kMaxMapNames + 1> names;
  double towerX = 0;
  double towerY = 0;
  bool hasReference = false;  // a "Reference:" block was read into ref
  TMapRef ref;
};

// Reads the text of a range file (fileName names it in errors). Raises a
// FormatError naming file and line for a file without "Tower:" or without a
// position after it, a tower or reference line that is not two numbers, a
// point before any element, more than 255 names or 11001 entries.
LoadedMap readCompassMapText(std::string text, const std::string& fileName);
LoadedMap readCompassMapFile(const std::string& path);

// Makes the loaded map the shared one; a file without a reference block
// leaves MapRef as it was.
void commitCompassMap(const LoadedMap& loaded);

}  // namespace orvane
