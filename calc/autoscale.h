#pragma once
// Axis scaling shared by the trajectory plot and the compass plot: a rounded
// extent and a tick step from the smallest and largest value of an axis, the
// axis ends on multiples of the step, the ticks between them and the text of
// a tick label.
#include <string>

namespace orvane {

// Nice extent and tick step for values from min to max. The extent is not an
// axis end: it picks the label format and bounds the labelling loops.
void autoscale(double min, double max, double& extent, double& step);

// Lower axis end: a multiple of step at or below min (a full step below when
// min is a negative exact multiple).
double axisLowerEnd(double min, double step);
// Upper axis end: a multiple of step above max (a full step above when max
// is a positive exact multiple), or at or above a max <= 0.
double axisUpperEnd(double max, double step);

// The number of ticks start + k*step, k = 0, 1, ..., that do not pass limit.
// Each tick is computed from k, never by adding the step again and again,
// and a tick that lies on the limit but for rounding counts.
int tickCount(double start, double step, double limit);
// Tick k; a value that is zero but for rounding is zero, so no label reads "-0".
double tickValue(double start, double step, int k);

// Tick label text of value on an axis of the given extent: 6:0, 4:0, 4:1,
// 4:2, 4:3 or 5:4 (width:decimals) by the extent's size, and the 23-character
// real form below 0.001.
std::string tickLabel(double value, double extent);

}  // namespace orvane
