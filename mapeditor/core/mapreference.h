#pragma once
// The editor's geographic reference block at rows 2 to 4 and the shared
// reference MapRef, kept together: created or edited through the reference
// dialog, overwritten from the row clipboard, removed.
#include "mapeditor/core/mapedit.h"

namespace orvane {

// Bounds of the reference dialog's fields. Latitudes stop short of the poles,
// where the conversion divides by cos(latitude).
struct ReferenceBounds {
  static constexpr double kPositionMin = -1000000;
  static constexpr double kPositionMax = 1000000;
  static constexpr double kLatitudeMin = -89.9;
  static constexpr double kLatitudeMax = 89.9;
  static constexpr double kLongitudeMin = -180;
  static constexpr double kLongitudeMax = 180;
};

// Writes the block from MapRef at rows 2 to 4 (which must exist); five fixed rows.
void setreference(MapEdit& e);

// The dialog's OK: a map without a reference gets three rows at row 2 (its
// elements move down three), then MapRef takes the values and the block is
// written.
void acceptReference(MapEdit& e, double x, double y, double latitude, double longitude);

// Clears MapRef.Defined and takes rows 2 to 4 out; false (no row taken) when
// the grid holds no reference block there.
bool removeReference(MapEdit& e);

// The clipboard's two value cells, when both read as numbers, rewritten in
// (10:4), become the reference point's X and Y in row 3 and in MapRef.
bool overwriteReference(MapEdit& e);

}  // namespace orvane
