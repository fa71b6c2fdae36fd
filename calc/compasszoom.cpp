/*
 * Turns a dragged box into a new compass view and a pointer position into text. zoomView converts
 * the box to metres with the old view, picks a scale that fits it, and writes the view only after
 * its last check, so a refused box changes nothing.
 */
#include "calc/compasszoom.h"

#include <algorithm>
#include <cmath>

#include "model/textformat.h"

namespace orvane {

namespace {
constexpr double kPixelLimit = 16000;
}

PixelPos limitToPlotArea(PixelPos p, int W, int H) {
  const int left = kCompassMarginLeft, right = W - kCompassMarginRight;
  const int top = kCompassMarginTop, bottom = H - kCompassMarginBottom;
  if (p.x <= left) p.x = left;
  if (p.x >= right) p.x = right;
  if (p.y <= top) p.y = top;
  if (p.y >= bottom) p.y = bottom;
  return p;
}

double zoomStep(double boxWidth, double extent) {
  // A box 500 m wide in an extent of 1000 m gives 75, whose power of ten is 10 and leading digit
  // 7, so the step is 70 m.
  double d = std::fabs(boxWidth) * 0.15;
  if (extent / 100 > d) d = extent / 100;
  if (!(d >= 1) || !std::isfinite(d)) d = 1;
  const int k = static_cast<int>(std::trunc(std::log10(d)));
  const double p = std::pow(10.0, k);
  double lead = std::trunc(d / p);
  // log10 of a value a hair below a power of ten can round up to it.
  if (lead < 1) lead = std::trunc(d / (p / 10)) / 10;
  return lead * p;
}

bool zoomView(CompassView& view, PixelPos anchor, PixelPos corner, int W, int H) {
  int xl = std::min(anchor.x, corner.x), xr = std::max(anchor.x, corner.x);
  // A box with no width is opened to 10 pixels and so passes the size test, while a width of
  // exactly 1 is refused below.
  if (xl == xr) xr = xl + 10;
  int yt = std::min(anchor.y, corner.y), yb = std::max(anchor.y, corner.y);
  if (yt == yb) yb = yt + 10;
  if (yb - yt <= 1 || xr - xl <= 1) return false;

  const double S0 = view.Scale, CX = view.CenterX, CY = view.CenterY;
  const double x1 = (xl - CX) / S0, x2 = (xr - CX) / S0;
  const double y2 = (CY - yt) / S0;
  double y1 = (CY - yb) / S0;
  double x2w = x2;
  if (std::fabs(x2w - x1) < 10) x2w = x1 + 10;
  if (std::fabs(y1 - y2) < 10) y1 = y2 + 10;

  const double sx = std::fabs((W - kCompassMarginLeft - kCompassMarginRight) / (x2w - x1));
  const double sy = std::fabs((H - kCompassMarginBottom - kCompassMarginTop) / (y2 - y1));
  double S = sx < sy ? sx : sy;
  const double left = kCompassMarginLeft, top = kCompassMarginTop;
  // left - S * x1 is the tower's new pixel column. With x1 at -4000 m and S at 5 it would be
  // 20035, so S drops to about 3.99. Each of these four limits can only lower S, which leaves the
  // earlier ones satisfied.
  if (left - S * x1 > kPixelLimit) S = std::fabs((left - kPixelLimit) / x1);
  if (left - S * x1 < -kPixelLimit) S = std::fabs((left + kPixelLimit) / x1);
  if (top + S * y2 > kPixelLimit) S = std::fabs((kPixelLimit - top) / y2);
  if (top + S * y2 < -kPixelLimit) S = std::fabs((-kPixelLimit - top) / y2);
  if (!(S > 0) || !std::isfinite(S)) return false;

  view.RangeStep = zoomStep(x1 - x2w, view.RangeExtent);
  view.CenterX = std::nearbyint(left - S * x1);
  view.CenterY = std::nearbyint(top + S * y2);
  view.Scale = S;
  return true;
}

std::array<std::string, 2> pointerReadout(const CompassView& v, int px, int py) {
  const PixelF m = pixelOffset(v, px, py);
  return {formatFixed(m.x, 10, 2) + "m", formatFixed(m.y, 10, 2) + "m"};
}

std::array<std::array<std::string, 3>, 2> pointRows(const CompassView& v, int px, int py, double towerX,
                                                    double towerY) {
  const PixelF m = pixelOffset(v, px, py);
  return {{{"Point:", "", ""}, {"", formatFixed(m.x + towerX, 10, 2), formatFixed(m.y + towerY, 10, 2)}}};
}

}  // namespace orvane
