#pragma once
// The compass plot's view and frames: the range extremes of track and map,
// the scale and centre of the full view, the range circles, the legend's
// step text, and the conversions between metres and image pixels (map,
// polar and bearing frames; pixel values rounded halves to even).
#include <string>
#include <vector>

#include "calc/plotvectors.h"
#include "model/rangemap.h"

namespace orvane {

inline constexpr int kCompassMarginLeft = 35;
inline constexpr int kCompassMarginRight = 35;
inline constexpr int kCompassMarginTop = 40;
inline constexpr int kCompassMarginBottom = 60;
// The least image the plot is drawn on: room for two letters and a plot
// area between the margins, so the scale stays positive.
inline constexpr int kCompassMinImageWidth = 300;
inline constexpr int kCompassMinImageHeight = 200;

struct CompassView {
  double Scale = 1;    // pixels per metre, positive
  double CenterX = 0;  // pixel of the tower
  double CenterY = 0;
  double RangeExtent = 1;  // circles go out to here, m
  double RangeStep = 0.5;  // between circles, m
};

// Largest range of the track's points 1..n (n from element 0 of range) and
// of the map entries; the smallest is always 0, where every track starts.
void compassRangeExtremes(const Tvector& range, const TMap& map, int mapCount, double& min, double& max);

// The full view of extremes min..max on a W x H image whose letters are th
// pixels high: autoscaled extent and step, the circle of the extent fitted
// to the height of the plot area less two letters.
CompassView compassFullView(double min, double max, int W, int H, int th);

// The radii of the range circles 0, D, 2D, ... up to the extent (none when
// the extent is negative), at most limit of them.
std::vector<double> compassCircleRadii(double extent, double step, int limit = 100000);

// "Distance Markers every " + the step in the format its size picks + "m".
std::string compassDistanceLegend(double step);

struct PixelF {
  double x;
  double y;
};

// X metres east, Y north of the tower.
PixelF mapPixel(const CompassView& v, double X, double Y);
// Angle a (degrees counterclockwise from east) at range r.
PixelF polarPixel(const CompassView& v, double a, double r);
// The same from the point's metres east and north, cos(a) * r and sin(a) * r,
// which a redraw need not compute again.
PixelF polarPixel(const CompassView& v, PixelF eastNorth);
// cos(a) * r and sin(a) * r of the track's points 1..n (n from element 0 of
// angle), index 0 unused.
std::vector<PixelF> polarOffsets(const Tvector& angle, const Tvector& range);
// Bearing b (degrees clockwise from north) at length r.
PixelF bearingPixel(const CompassView& v, double b, double r);
// Metres east and north of the tower of a pixel.
PixelF pixelOffset(const CompassView& v, double px, double py);

// The pixel right of the plot area in metres from the tower: the extent a
// loaded map is drawn out to in the current view.
double compassExtentToRightEdge(const CompassView& v, int W);

}  // namespace orvane
