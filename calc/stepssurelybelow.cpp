#include "calc/stepssurelybelow.h"

#include <algorithm>
#include <cmath>

// While x stays in [from, limit), every sum x + dt is at most
// B = max(|from|, |limit|) + dt in size and rounds by at most 2^-53 B, so
// after j steps x <= from + j (dt + 2^-53 B). The stride below takes twice
// that rounding, which covers the rounding of B itself; the quotient then
// rounds by a few units of 2^-53 of itself, well under the 2 steps given up
// while it is below 2^40.
long long stepsSurelyBelow(double from, double dt, double limit) {
  constexpr long long kMost = 1LL << 31;
  if (!(dt > 0) || !(from < limit) || !std::isfinite(from) || !std::isfinite(dt)) return 0;
  if (limit == INFINITY) return kMost;
  const double bound = std::max(std::fabs(from), std::fabs(limit)) + dt;
  const double stride = dt + 0x1p-52 * bound;
  const double steps = (limit - from) / stride;
  if (std::isnan(steps)) return 0;
  if (steps >= 0x1p40) return kMost;
  return std::clamp(static_cast<long long>(steps) - 2, 0LL, kMost);
}
