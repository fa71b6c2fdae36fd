/*
 * Turns a touchdown into a map entry and keeps such entries as a run at the end of the map, so
 * that removal only has to lower the caller's count.
 */
#include "calc/compassimpact.h"

#include <cmath>
#include <numbers>

#include "model/errors.h"

namespace orvane {

namespace {
constexpr double kPi = std::numbers::pi;
}

ImpactPoint impactPoint(double x, double y, double heading) {
  double a = 0;
  if (y == 0 && x < 0)
    a = -kPi;
  else if (x != 0 || y != 0)
    a = std::atan2(y, x);
  ImpactPoint p;
  // Straight downrange at heading 90, a is 0 and the angle is 0 - 90 + 90 = 0, due east.
  p.angle = a * 180.0 / kPi - heading + 90;
  p.range = std::sqrt(x * x + y * y);
  const double c = p.angle * kPi / 180.0;
  p.east = std::cos(c) * p.range;
  p.north = std::sin(c) * p.range;
  return p;
}

ImpactPoint appendImpactPoint(TMap& map, int& mapCount, double x, double y, double heading) {
  if (mapCount >= kMaxMapEntries || mapCount < 0)
    throw RangeError("The range map is full (" + std::to_string(kMaxMapEntries) +
                     " entries): no room for another impact point");
  const ImpactPoint p = impactPoint(x, y, heading);
  const size_t i = static_cast<size_t>(mapCount);
  map.X[i] = p.east;
  map.Y[i] = p.north;
  map.Kind[i] = kKindMCImpact;
  map.NameIndex[i] = 0;
  ++mapCount;
  return p;
}

void removeImpactPoints(const TMap& map, int& mapCount) {
  // The clamp keeps the index inside Kind. The first entry of another kind ends the removal, so
  // impact points before it stay.
  if (mapCount > kMaxMapEntries) mapCount = kMaxMapEntries;
  while (mapCount > 0 && map.Kind[static_cast<size_t>(mapCount - 1)] == kKindMCImpact) --mapCount;
}

}  // namespace orvane
