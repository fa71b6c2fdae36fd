#pragma once
// Gravity at sea level by latitude, the one figure of the earth's shape the
// flight model uses. It sits at the bottom of the core so that the motor tables
// (model/thrusttable) and the engine (calc/) both reach it from below.

namespace orvane {

// Sea-level gravity, m/s2, at a latitude in decimal degrees (north positive).
double seaLevelGravity(double latitude);

}  // namespace orvane
