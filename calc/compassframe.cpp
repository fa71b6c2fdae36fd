/*
 * Fits the compass plot to its data and moves points between metres and image pixels.
 * compassFullView turns a pair of extremes into a CompassView, and the conversions below take
 * their scale and the tower's pixel from it. Pixel y grows downward, so north is subtracted from
 * the centre. The functions keep no state between calls.
 */
#include "calc/compassframe.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "calc/autoscale.h"

namespace orvane {

namespace {
constexpr double kDegree = std::numbers::pi / 180.0;
}

void compassRangeExtremes(const Tvector& range, const TMap& map, int mapCount, double& min, double& max) {
  min = 0;
  max = -1e8;
  const auto& ys = range.Values;
  if (!ys.empty()) {
    // Element 0 holds a count that may exceed the stored points, so it is cut to them: a count of
    // 5 with 4 elements in all reads 3 points. A NaN count gives 0, and the 1e9 cap keeps the cast
    // in range.
    const double count = std::nearbyint(ys[0]);
    const size_t n =
        count > 0 ? std::min<size_t>(static_cast<size_t>(std::min(count, 1e9)), ys.size() - 1) : 0;
    for (size_t i = 1; i <= n; ++i)
      if (std::isfinite(ys[i]) && ys[i] > max) max = ys[i];
  }
  const int entries = std::clamp(mapCount, 0, kMaxMapEntries);
  for (int j = 0; j < entries; ++j) {
    const double x = map.X[static_cast<size_t>(j)], y = map.Y[static_cast<size_t>(j)];
    // The added 0.0001 gives an entry on the tower itself a range of 0.01 m, so that it alone
    // already puts max above min.
    const double r = std::sqrt(x * x + y * y + 0.0001);
    if (std::isfinite(r) && r > max) max = r;
  }
  if (min >= max) {
    max = 1;
    min = 0;
  }
}

CompassView compassFullView(double min, double max, int W, int H, int th) {
  CompassView v;
  autoscale(min, max, v.RangeExtent, v.RangeStep);
  // On an image 400 high with letters of 10, room is 280 pixels, so an extent of 1000 m gives 0.14
  // pixels per metre.
  const double room = std::max(1, H - kCompassMarginTop - kCompassMarginBottom - 2 * th);
  v.Scale = room * 0.5 / v.RangeExtent;
  if (!(v.Scale > 0) || !std::isfinite(v.Scale)) v.Scale = 1;
  v.CenterY = (H - kCompassMarginTop - kCompassMarginBottom) * 0.5 + kCompassMarginTop;
  v.CenterX = (W - kCompassMarginLeft - kCompassMarginRight) * 0.5 + kCompassMarginLeft;
  return v;
}

std::vector<double> compassCircleRadii(double extent, double step, int limit) {
  std::vector<double> radii;
  if (!(extent >= 0) || !std::isfinite(extent)) return radii;
  if (!(step > 0) || !std::isfinite(step)) {
    radii.push_back(0);
    return radii;
  }
  const int count = tickCount(0, step, extent);
  const int n = std::min(count, limit);
  radii.reserve(static_cast<size_t>(n));
  // Multiplying avoids the rounding errors that repeated addition would pile up.
  for (int k = 0; k < n; ++k) radii.push_back(k * step);
  return radii;
}

std::string compassDistanceLegend(double step) {
  return "Distance Markers every " + tickLabel(step, step) + "m";
}

PixelF mapPixel(const CompassView& v, double X, double Y) {
  return {std::nearbyint(v.CenterX + X * v.Scale), std::nearbyint(v.CenterY - Y * v.Scale)};
}

PixelF polarPixel(const CompassView& v, double a, double r) {
  const double c = a * kDegree;
  return polarPixel(v, {std::cos(c) * r, std::sin(c) * r});
}

PixelF polarPixel(const CompassView& v, PixelF eastNorth) {
  // The north offset is rounded on its own before the subtraction, so the result can differ by a
  // pixel from mapPixel: centre 170.5 and offset 9.6 give 160 here, 161 there.
  return {std::nearbyint(v.CenterX + eastNorth.x * v.Scale),
          std::nearbyint(v.CenterY - std::nearbyint(eastNorth.y * v.Scale))};
}

std::vector<PixelF> polarOffsets(const Tvector& angle, const Tvector& range) {
  const auto& as = angle.Values;
  const auto& rs = range.Values;
  std::vector<PixelF> out(1, PixelF{0, 0});
  if (as.empty() || rs.empty()) return out;
  const double count = std::nearbyint(as[0]);
  const size_t avail = std::min(as.size(), rs.size()) - 1;
  const size_t n = count > 0 ? std::min<size_t>(static_cast<size_t>(std::min(count, 1e9)), avail) : 0;
  out.reserve(n + 1);
  for (size_t i = 1; i <= n; ++i) {
    const double c = as[i] * kDegree;
    out.push_back({std::cos(c) * rs[i], std::sin(c) * rs[i]});
  }
  return out;
}

PixelF bearingPixel(const CompassView& v, double b, double r) {
  const double c = b * kDegree;
  return {std::nearbyint(v.CenterX + std::sin(c) * r * v.Scale),
          std::nearbyint(v.CenterY - std::nearbyint(std::cos(c) * r * v.Scale))};
}

PixelF pixelOffset(const CompassView& v, double px, double py) {
  return {(px - v.CenterX) / v.Scale, (v.CenterY - py) / v.Scale};
}

double compassExtentToRightEdge(const CompassView& v, int W) {
  return ((W - kCompassMarginRight) - v.CenterX) / v.Scale;
}

}  // namespace orvane
