#pragma once
// Latitude and longitude to map metres and back through a map's reference
// point, on a sphere whose half great circle is 20001600 m. The pair is nearly
// but not exactly inverse. The callers check that the reference is defined.
#include "model/rangemap.h"

namespace orvane {

// In: lonX a longitude, latY a latitude (decimal degrees, east and north
// positive). Out: lonX the map X, latY the map Y (m).
void latlong2xy(double& lonX, double& latY, const TMapRef& ref);
// In: xLon a map X, yLat a map Y. Out: xLon the longitude, yLat the latitude.
void xy2latlong(double& xLon, double& yLat, const TMapRef& ref);
// The arcsine with x clamped to [-1, 1].
double asin(double x);

}  // namespace orvane
