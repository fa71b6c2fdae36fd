#include "balloon/core/balloonbounds.h"

#include <charconv>
#include <cmath>

namespace orvane {

bool WithinBounds(const BalloonFieldBounds& bounds, double value) {
  // As the field check: a NaN is never within.
  return !(value > bounds.max || !(value >= bounds.min));
}

std::string OutOfBoundsText(const BalloonFieldBounds& bounds, double value) {
  return std::string("\"") + bounds.caption + "\" is " + ShortNumber(value) + ", outside its bounds " +
         ShortNumber(bounds.min) + " to " + ShortNumber(bounds.max);
}

std::string ShortNumber(double value) {
  // Plain digits where they stay short, an exponent beyond.
  const double a = std::fabs(value);
  const auto format =
      a != 0 && (a >= 1e15 || a < 1e-6) ? std::chars_format::general : std::chars_format::fixed;
  char buf[400];
  const auto res = std::to_chars(buf, buf + sizeof buf, value, format);
  return std::string(buf, res.ptr);
}

}  // namespace orvane
