// Gravity at sea level: the international gravity formula by latitude.
#include "model/gravity.h"

#include <cmath>
#include <numbers>

namespace orvane {

double seaLevelGravity(double latitude) {
  const double phi = latitude * std::numbers::pi / 180;
  const double s1 = std::sin(phi);
  const double s2 = std::sin(2 * phi);
  return 9.78049 * (1 + 0.0052884 * s1 * s1 - 0.0000059 * s2 * s2);
}

}  // namespace orvane
