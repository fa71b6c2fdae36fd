#pragma once
// The impact points of a Monte Carlo series in the range map: entries of
// kind 8 at the end of the map, metres east and north of the tower.
#include "model/rangemap.h"

namespace orvane {

struct ImpactPoint {
  double angle;  // degrees counterclockwise from east
  double range;  // m from the tower
  double east;   // m
  double north;  // m
};

// A touchdown x metres downrange and y to the left of the heading (a
// compass bearing, degrees), seen from above.
ImpactPoint impactPoint(double x, double y, double heading);

// Appends the impact point as the map's last entry (kind 8, name index 0).
// A full map is a RangeError and keeps its entries.
ImpactPoint appendImpactPoint(TMap& map, int& mapCount, double x, double y, double heading);

// Removes the impact points at the end of the map, whatever its size.
void removeImpactPoints(const TMap& map, int& mapCount);

}  // namespace orvane
