#include "balloon/core/balloonbounds.h"

#include "model/textformat.h"

namespace orvane {

bool WithinBounds(const BalloonFieldBounds& bounds, double value) {
  // As the field check: a NaN is never within.
  return !(value > bounds.max || !(value >= bounds.min));
}

std::string OutOfBoundsText(const BalloonFieldBounds& bounds, double value) {
  return std::string("\"") + bounds.caption + "\" is " + formatPlain(value) + ", outside its bounds " +
         formatPlain(bounds.min) + " to " + formatPlain(bounds.max);
}

}  // namespace orvane
