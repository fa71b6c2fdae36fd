/*
 * Converts between degrees and map metres, working in radians and shifting by the reference's X
 * and Y. The forward way takes the northing from the latitude difference and the easting as the
 * other leg of a right triangle whose hypotenuse is the great-circle distance. The way back
 * estimates the longitude on a flat scale, then corrects it by how far the great-circle distance
 * to that estimate misses the map distance. Both functions overwrite their coordinate arguments.
 */
#include "mapeditor/core/geoconvert.h"

#include <cmath>

namespace orvane {

namespace {

constexpr long double kPi = 3.141592653589793238462643383279502884L;
constexpr double kHalfCircle = 20001600.0;          // m of arc per pi radians: 180 * 60 nautical miles
constexpr double kMaxBearing = 1.5079644737231008;  // 86.4 degrees

double toRadians(double deg) { return static_cast<double>(static_cast<long double>(deg) * kPi / 180.0L); }
double toDegrees(double rad) { return static_cast<double>(static_cast<long double>(rad) * 180.0L / kPi); }
// Metres of arc for an angle in radians.
double arcMetres(double rad) {
  // One degree comes to 20001600 / 180 = 111120 m.
  return static_cast<double>(static_cast<long double>(rad) * kHalfCircle / kPi);
}

// A longitude difference brought into [-pi, pi), so that points on either
// side of the antimeridian lie next to each other.
double wrapLongitude(double d) {
  const double twoPi = static_cast<double>(2.0L * kPi);
  const double pi = static_cast<double>(kPi);
  if (d >= -pi && d < pi) return d;
  // fmod, not a loop: a damaged file may hold a longitude of 1e30 degrees.
  d = std::fmod(d + pi, twoPi);
  // fmod keeps the sign of its first operand: a difference of -350 degrees gives -170 here,
  // becomes 190, and is returned as 10.
  if (d < 0) d += twoPi;
  return d - pi;
}

double sq(double v) { return v * v; }

double greatCircle(double lat0, double lon0, double lat, double lon) {
  // This asin is the clamping one from the header, so a root rounded to just above 1 for opposite
  // points gives half a circle and not NaN.
  return 2.0 *
         asin(std::sqrt(sq(std::sin((lat0 - lat) / 2)) +
                        std::cos(lat0) * std::cos(lat) * sq(std::sin((lon - lon0) / 2)))) *
         kHalfCircle / static_cast<double>(kPi);
}

}  // namespace

double asin(double x) {
  if (x > 1) x = 1;
  if (x < -1) x = -1;
  const double s = std::sqrt(1 - x * x);
  // The arcsine comes from the arctangent; at x = 1 or -1 the divisor is 0, so the quarter turn is
  // returned directly.
  if (s > 0) return std::atan(x / s);
  return static_cast<double>(x > 0 ? kPi / 2 : -kPi / 2);
}

void latlong2xy(double& lonX, double& latY, const TMapRef& ref) {
  const double lat0 = toRadians(ref.Latitude);
  const double lon0 = toRadians(ref.Longitude);
  const double lat = toRadians(latY);
  const double lon = toRadians(lonX);
  const double dLon = wrapLongitude(lon - lon0);
  double e = 0;
  double f = 0;
  if (lat0 != lat) {
    const double d = greatCircle(lat0, lon0, lat, lon);
    e = arcMetres(std::fabs(lat - lat0));
    // On one meridian d and e are equal but for rounding, and the test keeps a tiny negative
    // difference out of the root.
    f = d > e ? std::sqrt(d * d - e * e) : 0.0;
  } else {
    // On equal latitudes the distance runs along the parallel, whose length shrinks with the
    // cosine of the latitude.
    f = arcMetres(std::fabs(dLon)) * std::cos(lat0);
  }
  const double y = lat > lat0 ? e : -e;
  // f has no sign, so the wrapped difference decides the side: from a reference at 179 degrees, a
  // point at -179 lies 2 degrees east.
  const double x = dLon > 0 ? f : -f;
  lonX = x + ref.X;
  latY = y + ref.Y;
}

void xy2latlong(double& xLon, double& yLat, const TMapRef& ref) {
  const double dx = xLon - ref.X;
  const double dy = yLat - ref.Y;
  const double lat0 = toRadians(ref.Latitude);
  const double lon0 = toRadians(ref.Longitude);
  const double pi = static_cast<double>(kPi);
  double lat = lat0;
  double dLon = 0;
  if (dy == 0) {
    // Undoes the equal-latitude case of latlong2xy.
    dLon = std::fabs(pi * dx / (std::cos(lat0) * kHalfCircle));
  } else {
    const double dLat = std::fabs(pi * dy / kHalfCircle);
    lat = dy > 0 ? lat0 + dLat : lat0 - dLat;
    double beta = dx == 0 ? pi / 2 : std::atan(std::fabs(dy / dx));
    // beta is measured from the east-west axis. The limit keeps cos(beta), a divisor below, away
    // from zero for points almost due north or south.
    if (beta > kMaxBearing) beta = kMaxBearing;
    const double d = std::sqrt(dx * dx + dy * dy);
    const double dLon0 = std::fabs(pi * dx / (std::cos(lat0) * kHalfCircle));
    const double lon1 = dx > 0 ? lon0 + dLon0 : lon0 - dLon0;
    const double gc = greatCircle(lat0, lon0, lat, lon1);
    // gc - d is the excess of the estimate in metres; dividing by cos(beta) gives its east-west
    // share, and the other factors turn that into radians at the new latitude.
    dLon = dLon0 - pi * (gc - d) / (std::cos(beta) * kHalfCircle * std::cos(lat));
  }
  const double lon = dx > 0 ? lon0 + dLon : lon0 - dLon;
  double lonDeg = toDegrees(lon);
  // A single turn is taken off or added: 181 becomes -179.
  if (lonDeg > 180) lonDeg -= 360;
  if (lonDeg < -180) lonDeg += 360;
  xLon = lonDeg;
  yLat = toDegrees(lat);
}

}  // namespace orvane
