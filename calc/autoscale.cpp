#include "calc/autoscale.h"

#include <array>
#include <cmath>

#include "model/textformat.h"

namespace orvane {

namespace {

// 10^e, exact while it is representable (|e| <= 22).
double powerOfTen(int e) {
  static const std::array<double, 23> exact = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                               1e8,  1e9,  1e10, 1e11, 1e12, 1e13, 1e14, 1e15,
                                               1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
  if (e >= 0 && e <= 22) return exact[static_cast<size_t>(e)];
  return std::pow(10.0, e);
}

// x * 10^e, exact or correctly rounded where 10^|e| is exact: a negative
// power divides by the exact positive one instead of multiplying by an
// inexact 10^-e.
double scaleByPowerOfTen(double x, int e) {
  if (e < 0 && e >= -22) return x / powerOfTen(-e);
  return x * powerOfTen(e);
}

struct ScaleRow {
  double from;  // the mantissa from this value up to the previous row's
  double extent;
  double step;
};

constexpr std::array<ScaleRow, 11> kScaleRows = {{
    {7.5, 10, 2},
    {6.5, 8, 2},
    {5.5, 7, 1},
    {4.5, 6, 1},
    {4, 5, 1},
    {3.75, 4.5, 0.5},
    {3, 4, 0.5},
    {2.75, 3.5, 0.5},
    {2, 3, 0.5},
    {1.75, 2.5, 0.5},
    {1, 2, 0.5},
}};

}  // namespace

void autoscale(double min, double max, double& extent, double& step) {
  double m = std::fmax(std::fabs(max), std::fabs(min));
  // A narrow band far from zero is scaled by its width.
  if (std::fabs(max - min) < 0.1 * std::fabs(max)) m = std::fabs(max - min);
  if (m == 0 || !std::isfinite(m)) m = 0.1;

  // The decade from log10 (not ln m / ln 10, which puts 1000 at
  // 2.9999999999999996), the mantissa as m / 10^E so that the row borders
  // such as 7.5 are met exactly. A power of ten has mantissa 1, also one
  // like 1e-11 whose nearest double lies a hair below it.
  int e = static_cast<int>(std::floor(std::log10(m)));
  double f = scaleByPowerOfTen(m, -e);
  if (f >= 10) {
    ++e;
    f = scaleByPowerOfTen(m, -e);
  } else if (f < 1) {
    if (f > 1 - 1e-15) {
      f = 1;
    } else {
      --e;
      f = scaleByPowerOfTen(m, -e);
    }
  }

  const ScaleRow* row = &kScaleRows.back();
  if (f >= 10) {
    row = &kScaleRows.front();  // rounding at the top of the decade
  } else {
    for (const ScaleRow& r : kScaleRows) {
      if (f >= r.from) {
        row = &r;
        break;
      }
    }
  }
  extent = scaleByPowerOfTen(row->extent, e);
  step = scaleByPowerOfTen(row->step, e);
}

double axisLowerEnd(double min, double step) {
  if (min >= 0) return step * std::trunc(min / step);
  return -step * (std::trunc(std::fabs(min) / step) + 1);
}

double axisUpperEnd(double max, double step) {
  if (max > 0) return step * (std::trunc(max / step) + 1);
  return -step * std::trunc(std::fabs(max) / step);
}

int tickCount(double start, double step, double limit) {
  if (!(step > 0) || !(limit >= start - 1e-9 * step)) return 0;
  // A relative tolerance keeps the tick that lies on the limit but for the
  // rounding of start, step or limit.
  const double ticks = std::floor((limit - start) / step + 1e-9);
  if (!(ticks < 1e6)) return 1000001;  // far beyond any image
  return static_cast<int>(ticks) + 1;
}

double tickValue(double start, double step, int k) {
  const double v = start + k * step;
  return std::fabs(v) < 1e-9 * std::fabs(step) ? 0.0 : v;
}

std::string tickLabel(double value, double extent) {
  const double a = std::fabs(extent);
  if (value == 0) value = 0;  // never "-0"
  if (a >= 10000) return formatFixed(value, 6, 0);
  if (a >= 10) return formatFixed(value, 4, 0);
  if (a >= 1) return formatFixed(value, 4, 1);
  if (a >= 0.1) return formatFixed(value, 4, 2);
  if (a >= 0.01) return formatFixed(value, 4, 3);
  if (a >= 0.001) return formatFixed(value, 5, 4);
  return formatReal(value);
}

}  // namespace orvane
