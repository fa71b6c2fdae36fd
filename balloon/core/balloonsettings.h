#pragma once
// The shared balloon settings: written by the balloon settings dialog's OK and
// by loading an observation file, read by the ascent model, the wind
// calculation and the observation file writer. The balloon's comment is the
// wind profile's comment, Globals::WindProfileComment.
// The Balloon Tracker's showing marks the diameter unset (trackersession); the
// ascent model writes the gas density and keeps the theodolite distance above 0.
#include <string>

namespace orvane {
// The gas names as the settings and the observation files spell them.
inline constexpr const char* kHydrogen = "Hydrogen";
inline constexpr const char* kHelium = "Helium";
}  // namespace orvane

namespace Globals {
inline double BalloonEmptyWeight = 0;     // kg
inline double BalloonPayload = 0;         // kg
inline double BalloonAscentVelocity = 0;  // m/s, wanted
inline double BalloonMaxDiameter = -1;    // m, burst diameter; -1: no balloon configured
inline double BalloonInitDiameter = 0;    // m, at release
inline double TheodoliteDistance = 0;     // m, from the release point
inline double BalloonInitAzimuth = 0;     // degrees, the release point seen from the theodolite
inline double BalloonSiteAltitude = 0;    // m above sea level
inline std::string BalloonGasName = orvane::kHydrogen;
// Density of the gas in the balloon during the latest ascent, kg/m3.
inline double BalloonGasDensity = 0;
}  // namespace Globals

namespace orvane {

// The settings as one value, so a reader can build them whole before they
// replace the shared ones.
struct BalloonSettings {
  std::string Comment;
  double EmptyWeight = 0;
  double Payload = 0;
  std::string GasName = kHydrogen;
  double MaxDiameter = 0;
  double InitDiameter = 0;
  double TheodoliteDistance = 0;
  double InitAzimuth = 0;
  double SiteAltitude = 0;
  double AscentVelocity = 0;
};

BalloonSettings CurrentBalloonSettings();
void CommitBalloonSettings(const BalloonSettings& s);

}  // namespace orvane
