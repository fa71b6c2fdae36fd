// The compass plot's view: extremes, scale and centre, circles, legend,
// frames, zoom and pointer, impact points.
#include <gtest/gtest.h>

#include <cmath>

#include "calc/compassframe.h"
#include "calc/compassimpact.h"
#include "calc/compasszoom.h"
#include "model/errors.h"

using namespace orvane;

namespace {

// Slot 0 holds the number of ranges and the ranges follow from index 1, so {0, 400, 1000, 700}
// becomes {4, 0, 400, 1000, 700}. The count has to go in before the insert at the end.
Tvector track(std::initializer_list<double> ranges) {
  Tvector t;
  t.Values.assign(1, static_cast<double>(ranges.size()));
  t.Values.insert(t.Values.end(), ranges);
  return t;
}

// The entry count of 0 leaves the map out, so the extremes come from the track alone: 0 and 1000.
// The zoom tests start from this view and reuse its scale of 0.0765 pixels per metre.
CompassView exampleView() {
  double min = 0, max = 0;
  TMap map;
  compassRangeExtremes(track({0, 400, 1000, 700}), map, 0, min, max);
  return compassFullView(min, max, 702, 438, 16);
}

TEST(CompassView, ExampleTrackOutToAThousandMetres) {
  const CompassView v = exampleView();
  EXPECT_DOUBLE_EQ(v.RangeExtent, 2000);
  EXPECT_DOUBLE_EQ(v.RangeStep, 500);
  // The full extent of 2000 m spans 153 pixels, which makes the scale 153 / 2000 = 0.0765 pixels
  // per metre.
  EXPECT_DOUBLE_EQ(v.Scale * 2000, 153);
  EXPECT_DOUBLE_EQ(v.CenterX, 351);
  EXPECT_DOUBLE_EQ(v.CenterY, 209);
}

// Each entry is an X, Y pair whose range is its distance from the origin: {300, 400} counts as
// 500. In these cases the extent is the next step of the maximum's leading digit, even when the
// maximum is already round: 500 gives 600 and 3000 gives 4000.
struct ExtremesCase {
  const char* what;
  std::vector<double> ranges;                      // the track's ranges
  std::vector<std::pair<double, double>> entries;  // map entries
  double max;
  double extent;
};

TEST(CompassView, SmallestRangeIsAlwaysTheTower) {
  const ExtremesCase cases[] = {
      // A map in a narrow ring is no longer scaled by the ring's width.
      {"ring", {}, {{1000, 0}, {0, 1005}, {-1010, 0}}, 1010, 2000},
      // A map at one range is no longer scaled to 0..1 m.
      {"one range", {}, {{300, 400}}, 500, 600},
      {"nothing", {}, {}, 1, 2},
      {"a track at one range", {250, 250}, {}, 250, 300},
      {"a map entry beyond the track", {0, 100}, {{0, -3000}}, 3000, 4000},
  };
  for (const ExtremesCase& c : cases) {
    Tvector t;
    // With no ranges the count in slot 0 is 0 and nothing follows. Together with an empty map this
    // is the "nothing" case, which yields a maximum of 1 rather than a zero extent.
    t.Values.assign(1, static_cast<double>(c.ranges.size()));
    t.Values.insert(t.Values.end(), c.ranges.begin(), c.ranges.end());
    TMap map;
    for (size_t i = 0; i < c.entries.size(); ++i) {
      map.X[i] = c.entries[i].first;
      map.Y[i] = c.entries[i].second;
      map.Kind[i] = kKindPoint;
    }
    // Both start at -1, a value no case expects, so an output that was left unwritten would show
    // up in the checks.
    double min = -1, max = -1;
    compassRangeExtremes(t, map, static_cast<int>(c.entries.size()), min, max);
    EXPECT_EQ(min, 0) << c.what;
    EXPECT_NEAR(max, c.max, 1e-6) << c.what;
    const CompassView v = compassFullView(min, max, 702, 438, 16);
    EXPECT_DOUBLE_EQ(v.RangeExtent, c.extent) << c.what;
  }
}

// The image is only 10 pixels wide and as little as 0 high. The scale must still be positive and
// finite, because zooming divides pixel distances by it to get metres.
TEST(CompassView, ScaleStaysPositiveOnATinyImage) {
  for (int H : {0, 50, 100, 132, 133}) {
    const CompassView v = compassFullView(0, 1000, 10, H, 16);
    EXPECT_GT(v.Scale, 0) << H;
    EXPECT_TRUE(std::isfinite(v.Scale)) << H;
  }
}

TEST(CompassView, CirclesAtMultiplesOfTheStep) {
  EXPECT_EQ(compassCircleRadii(2000, 500), (std::vector<double>{0, 500, 1000, 1500, 2000}));
  // Each circle from its number, not by adding the step: 0.1 ten times.
  const std::vector<double> tenths = compassCircleRadii(1, 0.1);
  // Both ends count, so 0 to 1 in tenths makes eleven circles, not ten.
  ASSERT_EQ(tenths.size(), 11u);
  EXPECT_DOUBLE_EQ(tenths[3], 0.30000000000000004);
  // A negative or infinite extent gives no circles at all. A huge extent stops at 100000 circles,
  // so the list stays bounded, and a step of 0 gives the single radius 0 instead of looping.
  EXPECT_TRUE(compassCircleRadii(-5, 1).empty());
  EXPECT_TRUE(compassCircleRadii(INFINITY, 1).empty());
  EXPECT_EQ(compassCircleRadii(1e12, 1).size(), 100000u);
  EXPECT_EQ(compassCircleRadii(5, 0), (std::vector<double>{0}));
}

// The strings are compared with their spacing. The decimals shrink as the step grows: two for 0.5,
// one for 2, none for 500 and 20000.
TEST(CompassView, DistanceLegendByTheStepsSize) {
  EXPECT_EQ(compassDistanceLegend(500), "Distance Markers every  500m");
  EXPECT_EQ(compassDistanceLegend(0.5), "Distance Markers every 0.50m");
  EXPECT_EQ(compassDistanceLegend(20000), "Distance Markers every  20000m");
  EXPECT_EQ(compassDistanceLegend(2), "Distance Markers every  2.0m");
}

TEST(CompassView, FramesRoundHalvesToEven) {
  CompassView v;
  v.Scale = 1;
  v.CenterX = 10.5;
  v.CenterY = 10.5;
  // 10.5 goes to the even 10, while the point (1, -1) lands on 11.5 in both axes and goes to 12.
  // Pixel y grows downwards, so a negative map Y moves the point down.
  PixelF q = mapPixel(v, 0, 0);
  EXPECT_EQ(q.x, 10);
  EXPECT_EQ(q.y, 10);
  q = mapPixel(v, 1, -1);
  EXPECT_EQ(q.x, 12);
  EXPECT_EQ(q.y, 12);
  // The product 1.5 goes to 2 before it is subtracted: 10.5 - 2 = 8.5 -> 8.
  q = polarPixel(v, 90, 1.5);
  EXPECT_EQ(q.x, 10);
  EXPECT_EQ(q.y, 8);
  // Bearing 0 points up, as polar angle 90 does, and bearing 90 points right: 10.5 + 100 = 110.5,
  // which rounds to 110.
  q = bearingPixel(v, 0, 1.5);
  EXPECT_EQ(q.x, 10);
  EXPECT_EQ(q.y, 8);
  q = bearingPixel(v, 90, 100);
  EXPECT_EQ(q.x, 110);
  EXPECT_EQ(q.y, 10);
  // The way back from pixels to metres is not rounded: 20.5 - 10.5 and 10.5 - 0.5 both give 10 at
  // scale 1.
  const PixelF m = pixelOffset(v, 20.5, 0.5);
  EXPECT_DOUBLE_EQ(m.x, 10);
  EXPECT_DOUBLE_EQ(m.y, 10);
}

TEST(CompassZoom, BoxFromTheTowerDownToTheRight) {
  CompassView v = exampleView();
  // The box is 100 by 50 pixels and its first corner is the tower, which therefore moves to the
  // plot area's corner at 35, 40. Fitting the width allows 632 / 100 = 6.32 times, the height 338
  // / 50 = 6.76 times; the smaller factor is taken so the whole box fits.
  ASSERT_TRUE(zoomView(v, {351, 209}, {451, 259}, 702, 438));
  EXPECT_DOUBLE_EQ(v.RangeStep, 100);
  EXPECT_DOUBLE_EQ(v.CenterX, 35);
  EXPECT_DOUBLE_EQ(v.CenterY, 40);
  EXPECT_NEAR(v.Scale, 632 / (100 / 0.0765), 1e-12);  // the width wins
  EXPECT_DOUBLE_EQ(v.RangeExtent, 2000);
}

TEST(CompassZoom, PlainClickZoomsOnTenPixels) {
  CompassView v = exampleView();
  // A box without any size is taken as 10 pixels each way. Now the height limits the zoom, since
  // 338 / 10 is less than 632 / 10.
  ASSERT_TRUE(zoomView(v, {351, 209}, {351, 209}, 702, 438));
  EXPECT_NEAR(v.Scale, 338 / (10 / 0.0765), 1e-12);
  EXPECT_DOUBLE_EQ(v.RangeStep, 20);  // a hundredth of the extent
  EXPECT_DOUBLE_EQ(v.CenterX, 35);
  EXPECT_DOUBLE_EQ(v.CenterY, 40);
}

// One side of a single pixel is enough to refuse the box, whether it is the width (351 to 352) or
// the height (209 to 210). A refusal must leave the view as it was.
TEST(CompassZoom, OnePixelBoxLeavesTheView) {
  CompassView v = exampleView();
  const CompassView before = v;
  EXPECT_FALSE(zoomView(v, {351, 209}, {352, 300}, 702, 438));
  EXPECT_FALSE(zoomView(v, {351, 209}, {400, 210}, 702, 438));
  EXPECT_EQ(v.Scale, before.Scale);
  EXPECT_EQ(v.CenterX, before.CenterX);
  EXPECT_EQ(v.RangeStep, before.RangeStep);
}

TEST(CompassZoom, TowerStaysWithinSixteenThousandPixels) {
  CompassView v;
  v.Scale = 10;
  v.CenterX = -5000;
  v.CenterY = 209;
  v.RangeExtent = 2000;
  v.RangeStep = 500;
  // The click lies 5600 pixels from the tower, or 560 m at scale 10. The usual zoom would reach
  // scale 338 and push the tower far past the limit, so the scale is cut to (16000 + 35) / 560,
  // which puts the tower exactly at -16000.
  ASSERT_TRUE(zoomView(v, {600, 100}, {600, 100}, 702, 438));
  EXPECT_DOUBLE_EQ(v.Scale, 16035.0 / 560);
  EXPECT_DOUBLE_EQ(v.CenterX, -16000);
}

// The first argument counts with 15 %, the second with 1 %. The result is cut, not rounded, so
// 78.4 becomes 70 and 1.9 becomes 1.
TEST(CompassZoom, StepCutToItsFirstDigit) {
  EXPECT_DOUBLE_EQ(zoomStep(0, 7840), 70);   // 78.4
  EXPECT_DOUBLE_EQ(zoomStep(0, 190), 1);     // 1.9
  EXPECT_DOUBLE_EQ(zoomStep(2000, 0), 300);  // 15 % of 2000
  EXPECT_DOUBLE_EQ(zoomStep(1, 0), 1);       // at least 1 m
  EXPECT_DOUBLE_EQ(zoomStep(0, 100000), 1000);
}

// The area runs from 35 to 702 - 35 = 667 across and from 40 to 438 - 60 = 378 down, which is the
// 632 by 338 pixels that zooming fills.
TEST(CompassZoom, PointsHeldInThePlotArea) {
  const PixelPos a = limitToPlotArea({0, 500}, 702, 438);
  EXPECT_EQ(a.x, 35);
  EXPECT_EQ(a.y, 378);
  const PixelPos b = limitToPlotArea({700, 10}, 702, 438);
  EXPECT_EQ(b.x, 667);
  EXPECT_EQ(b.y, 40);
  const PixelPos c = limitToPlotArea({100, 100}, 702, 438);
  EXPECT_EQ(c.x, 100);
  EXPECT_EQ(c.y, 100);
}

TEST(CompassZoom, ReadoutFromTheTowerRowsInMapCoordinates) {
  CompassView v;
  v.Scale = 2;
  v.CenterX = 100;
  v.CenterY = 100;
  // Pixel 115 is 15 to the right of the tower and 90 is 10 above it; at 2 pixels per metre that is
  // 7.5 m and 5 m. The point rows add the tower's own map coordinates, 1000 and 2000.
  const auto readout = pointerReadout(v, 115, 90);
  EXPECT_EQ(readout[0], "      7.50m");
  EXPECT_EQ(readout[1], "      5.00m");
  const auto rows = pointRows(v, 115, 90, 1000, 2000);
  EXPECT_EQ(rows[0][0], "Point:");
  EXPECT_EQ(rows[0][1], "");
  EXPECT_EQ(rows[1][0], "");
  EXPECT_EQ(rows[1][1], "   1007.50");
  EXPECT_EQ(rows[1][2], "   2005.00");
}

// The input x runs along the heading and y to its left; the result is east and north.
TEST(CompassImpact, DownrangeAlongTheHeading) {
  struct Case {
    double x, y, heading, east, north;
  } cases[] = {
      {1000, 0, 270, -1000, 0},                         // west
      {0, 100, 0, -100, 0},                             // left of north is west
      {0, -100, 0, 100, 0},                             // right of north is east
      {0, 100, 90, 0, 100},                             // left of east is north
      {0, -100, 90, 0, -100},   {-500, 0, 0, 0, -500},  // behind the tower
      {0, 0, 45, 0, 0},
  };
  for (const Case& c : cases) {
    const ImpactPoint p = impactPoint(c.x, c.y, c.heading);
    EXPECT_NEAR(p.east, c.east, 1e-9) << c.x << " " << c.y << " " << c.heading;
    EXPECT_NEAR(p.north, c.north, 1e-9) << c.x << " " << c.y << " " << c.heading;
  }
  // The angle is counted from east, 90 - 270 = -180, and is not wrapped round to 180.
  EXPECT_DOUBLE_EQ(impactPoint(1000, 0, 270).angle, -180);
}

TEST(CompassImpact, AppendedAsKindEightWithNameZero) {
  TMap map;
  // A name index left over in the next free slot must be overwritten, or the new point would carry
  // the name of an earlier entry.
  map.NameIndex[3] = 7;
  int count = 3;
  appendImpactPoint(map, count, 1000, 0, 270);
  EXPECT_EQ(count, 4);
  EXPECT_EQ(map.Kind[3], kKindMCImpact);
  EXPECT_EQ(map.NameIndex[3], 0);
  EXPECT_NEAR(map.X[3], -1000, 1e-9);
}

// The limit has to be tested before anything is written: both the count and the last entry are
// unchanged after the throw.
TEST(CompassImpact, FullMapIsARangeErrorAndAddsNothing) {
  auto map = std::make_unique<TMap>();
  int count = kMaxMapEntries;
  map->X[kMaxMapEntries - 1] = 5;
  EXPECT_THROW(appendImpactPoint(*map, count, 1, 1, 0), RangeError);
  EXPECT_EQ(count, kMaxMapEntries);
  EXPECT_EQ(map->X[kMaxMapEntries - 1], 5);
}

// Removal works backwards from the end and stops at the first other kind, so {8, 1, 101} keeps its
// leading 8.
TEST(CompassImpact, CleanRemovesTrailingImpactsOfAnySeries) {
  struct Case {
    std::vector<int> kinds;
    int left;
  } cases[] = {
      {{8}, 0},                // a one-run series on an empty map
      {{8, 8}, 0},             // two runs
      {{1, 101, 8, 8, 8}, 2},  // a map with three impacts
      {{8, 1, 101}, 3},        // none at the end
      {{}, 0},
  };
  for (const Case& c : cases) {
    TMap map;
    for (size_t i = 0; i < c.kinds.size(); ++i) map.Kind[i] = static_cast<std::uint8_t>(c.kinds[i]);
    int count = static_cast<int>(c.kinds.size());
    removeImpactPoints(map, count);
    EXPECT_EQ(count, c.left) << c.kinds.size();
  }
}

}  // namespace
