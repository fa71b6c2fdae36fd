#pragma once
// Sizing a pilot balloon: the initial diameter and gas volume at which it
// rises with the wanted velocity, found by doubling, then halving a bracket
// on the steady-state ascent velocity. Also the drag law of a sphere, which
// the ascent model uses as well.
#include <string>

namespace orvane {

// Drag coefficient of a sphere at a Reynolds number, by bands; 0 for Re <= 0.
// The bands do not meet exactly.
double Cd_Balloon(double Re);

// The dialog's working values after validation.
struct BalloonSizingInput {
  double EmptyWeight = 0.1;      // kg
  double Payload = 0;            // kg
  double AscentVelocity = 3.33;  // m/s
  double MaxDiameter = 700;      // mm
  double SiteAltitude = 0;       // m above sea level
  bool Helium = false;
};

struct BalloonSizingResult {
  bool ok = false;
  std::string message;      // the error box's text when !ok
  bool hasResults = false;  // the result fields are filled (also on a diameter out of limits)
  std::string GasName;
  double StdGasDensity = 0;  // kg/m3
  double InitDiameter = 0;   // mm
  double GasVolume = 0;      // m3
  std::string volumeText;    // Str(V:10:5)
  std::string diameterText;  // Str(D:8:3)
};

inline constexpr const char* kVelocityNotReachable = "Ascent Velocity not reachable - Change Settings ";
inline constexpr const char* kBalloonImplodes = "Balloon Implodes - Impossible Setup - Change Settings ";
inline constexpr const char* kInvalidDiameter = "Invalid Balloon Diameter - Change Settings ";

// "Calculate" after its fields were read: always ends.
BalloonSizingResult SizeBalloon(const BalloonSizingInput& in);

}  // namespace orvane
