/*
 * Checks the conversion between map metres and degrees in both directions around a reference
 * point. Expected values come from a sphere on which 180 degrees of latitude measure kHalf metres,
 * with east distances shrunk by the cosine of the latitude. The two directions use different
 * formulas, so round trips are held to a few centimetres in x but to a micrometre in y.
 */
#include "mapeditor/core/geoconvert.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

using orvane::latlong2xy;
using orvane::xy2latlong;

namespace {

// Metres in 180 degrees of latitude, which makes 111120 m to the degree.
constexpr double kHalf = 20001600.0;
const double kCos56 = std::cos(56.0 * std::numbers::pi / 180.0);

TMapRef ref(double lat, double lon, double x = 0, double y = 0) {
  TMapRef r;
  r.Latitude = lat;
  r.Longitude = lon;
  r.X = x;
  r.Y = y;
  r.Defined = true;
  return r;
}

struct XY {
  double x, y;
};
// The conversion overwrites its first two arguments, x becoming longitude and y latitude. These
// by-value parameters take the change and the caller's numbers stay as they were.
XY toLatLong(const TMapRef& r, double x, double y) {
  xy2latlong(x, y, r);
  return {x, y};  // longitude, latitude
}
XY toMap(const TMapRef& r, double lon, double lat) {
  latlong2xy(lon, lat, r);
  return {lon, lat};
}

}  // namespace

TEST(GeoConvert, MapMetresToDegreesAlongTheAxes) {
  // The second reference has its own map offset, which shows that X and Y are taken off before the
  // conversion.
  for (const TMapRef& r : {ref(56, 9), ref(56, 9, 500, -200)}) {
    const XY east = toLatLong(r, r.X + 1000, r.Y);
    EXPECT_DOUBLE_EQ(east.y, 56.0);
    // 1000 m is 0.0090 degrees along a meridian, but 0.0161 degrees of longitude at 56 north.
    EXPECT_NEAR(east.x, 9 + 1000 * 180 / (kHalf * kCos56), 1e-12);
    const XY north = toLatLong(r, r.X, r.Y + 1000);
    EXPECT_DOUBLE_EQ(north.x, 9.0);
    EXPECT_NEAR(north.y, 56 + 1000 * 180 / kHalf, 1e-12);
    const XY origin = toMap(r, 9, 56);
    EXPECT_DOUBLE_EQ(origin.x, r.X);
    EXPECT_DOUBLE_EQ(origin.y, r.Y);
  }
}

TEST(GeoConvert, DegreesToMapMetresByGreatCircleAndEqualLatitude) {
  const TMapRef r = ref(56, 9);
  const XY ne = toMap(r, 9.01, 56.01);
  EXPECT_NEAR(ne.y, 0.01 * kHalf / 180, 1e-6);  // 1111.2 m
  EXPECT_NEAR(ne.x, 621, 2);
  const XY e = toMap(r, 9.01, 56);
  EXPECT_DOUBLE_EQ(e.y, 0);
  EXPECT_NEAR(e.x, 0.01 * kHalf * kCos56 / 180, 1e-6);
  // Meridians draw together towards the pole, so the same 0.01 degrees of longitude spans less at
  // 56.01 than at 56.
  EXPECT_GT(e.x, ne.x);
  const XY sw = toMap(r, 8.99, 55.99);
  EXPECT_NEAR(sw.y, -0.01 * kHalf / 180, 1e-6);
  EXPECT_NEAR(sw.x, -621, 2);
}

TEST(GeoConvert, ThereAndBackIsNearlyExact) {
  const TMapRef r = ref(56, 9);
  XY ll = toLatLong(r, 20000, -10000);
  XY back = toMap(r, ll.x, ll.y);
  EXPECT_NEAR(back.y, -10000, 1e-6);
  EXPECT_NEAR(back.x, 20000, 0.03);
  // Not an exact inverse: this one comes back some 5 cm further east.
  ll = toLatLong(r, 20000, -15000);
  back = toMap(r, ll.x, ll.y);
  EXPECT_NEAR(back.y, -15000, 1e-6);
  EXPECT_GT(back.x - 20000, 0.03);
  EXPECT_LT(back.x - 20000, 0.07);
}

// Round trips around the globe: the antimeridian (both sides), the southern
// and the western hemisphere keep the side and size of every offset.
TEST(GeoConvert, RoundTripsKeepSideAndDistanceEverywhere) {
  struct Case {
    const char* what;
    double lat, lon, x, y;
  } cases[] = {
      {"2 km east across +180", 56, 179.99, 2000, 0},
      {"2 km east and north across +180", 56, 179.99, 2000, 500},
      {"2 km west across -180", 56, -179.99, -2000, 0},
      {"2 km west and south across -180", -40, -179.995, -2000, -700},
      {"south", -33, 18, 3000, -4000},
      {"west", 40, -100, -5000, 2000},
      {"south and west, due north", -20, -60, 0, 5000},
  };
  for (const Case& c : cases) {
    const TMapRef r = ref(c.lat, c.lon, 100, -50);
    const XY ll = toLatLong(r, r.X + c.x, r.Y + c.y);
    // At 56 north 2000 m is about 0.032 degrees, so 179.99 would become 180.022 and has to come
    // out as -179.978. The way back must then see a small step east, not nearly a full turn west.
    EXPECT_GE(ll.x, -180) << c.what;
    EXPECT_LE(ll.x, 180) << c.what;
    const XY back = toMap(r, ll.x, ll.y);
    EXPECT_NEAR(back.x, r.X + c.x, 0.05) << c.what;
    EXPECT_NEAR(back.y, r.Y + c.y, 1e-6) << c.what;
  }
}

TEST(GeoConvert, ArcsineClampsAndMeetsThePoles) {
  // The qualified name matters: the standard asin returns NaN beyond 1, while this one holds its
  // argument to the range from -1 to 1.
  EXPECT_DOUBLE_EQ(orvane::asin(1.5), std::numbers::pi / 2);
  EXPECT_DOUBLE_EQ(orvane::asin(1.0), std::numbers::pi / 2);
  EXPECT_DOUBLE_EQ(orvane::asin(-1.0), -std::numbers::pi / 2);
  EXPECT_DOUBLE_EQ(orvane::asin(-7.0), -std::numbers::pi / 2);
  EXPECT_NEAR(orvane::asin(0.5), std::numbers::pi / 6, 1e-15);
  EXPECT_EQ(orvane::asin(0.0), 0.0);
}

// A damaged file may carry any longitude: the conversion must still end.
TEST(GeoConvert, AFarOffLongitudeIsBroughtBackAtOnce) {
  const TMapRef r = ref(56, 179.99);
  // At 1e30 neighbouring doubles lie much further apart than 360, so taking off one turn at a time
  // would change nothing and never finish.
  const XY far = toMap(r, 1e30, 56);
  EXPECT_TRUE(std::isfinite(far.x));
  const XY wrapped = toMap(r, -179.99 + 3600, 56);  // ten turns further on
  EXPECT_NEAR(wrapped.x, toMap(r, -179.99, 56).x, 1e-3);
  // The target lies 0.02 degrees east across the antimeridian, about 1243 m, so x must be
  // positive.
  EXPECT_GT(wrapped.x, 0);
}
