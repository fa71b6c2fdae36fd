#pragma once
// The compass plot's zoom box and pointer: a box dragged on the image
// becomes the new view (its top left corner on the plot area's top left,
// the whole box inside, the tower within 16000 pixels), the readout of the
// pointer in metres from the tower, and the two map rows a right click gives.
#include <array>
#include <string>

#include "calc/compassframe.h"

namespace orvane {

struct PixelPos {
  int x;
  int y;
};

// The point held inside the plot area of a W x H image.
PixelPos limitToPlotArea(PixelPos p, int W, int H);

// The step between range circles for a box d metres wide: 15 % of it, at
// least a hundredth of the extent and 1 m, cut to its first digit.
double zoomStep(double boxWidth, double extent);

// The view that shows the box from anchor to corner (both held in the plot
// area). False, and view unchanged, for a box 1 pixel wide or high.
bool zoomView(CompassView& view, PixelPos anchor, PixelPos corner, int W, int H);

// The readout's east and north texts: metres from the tower in 10:2 and "m".
std::array<std::string, 2> pointerReadout(const CompassView& v, int px, int py);

// The map editor's grid rows for a point at the clicked pixel, in map
// coordinates (the tower position added): "Point:" and its value row.
std::array<std::array<std::string, 3>, 2> pointRows(const CompassView& v, int px, int py, double towerX,
                                                    double towerY);

}  // namespace orvane
