/*
 * Copies the shared balloon settings out as one value and writes such a value back; the gas
 * density takes part in neither, so a commit leaves it as it was.
 */
#include "balloon/core/balloonsettings.h"

#include "model/globals.h"

namespace orvane {

BalloonSettings CurrentBalloonSettings() {
  using namespace Globals;
  // The values fill the struct by position, so they must follow its field order: two doubles
  // swapped here would still compile.
  return {WindProfileComment,  BalloonEmptyWeight,   BalloonPayload,     BalloonGasName,
          BalloonMaxDiameter,  BalloonInitDiameter,  TheodoliteDistance, BalloonInitAzimuth,
          BalloonSiteAltitude, BalloonAscentVelocity};
}

void CommitBalloonSettings(const BalloonSettings& s) {
  using namespace Globals;
  BalloonEmptyWeight = s.EmptyWeight;
  BalloonPayload = s.Payload;
  BalloonGasName = s.GasName;
  BalloonMaxDiameter = s.MaxDiameter;
  BalloonInitDiameter = s.InitDiameter;
  TheodoliteDistance = s.TheodoliteDistance;
  BalloonInitAzimuth = s.InitAzimuth;
  BalloonSiteAltitude = s.SiteAltitude;
  WindProfileComment = s.Comment;
  BalloonAscentVelocity = s.AscentVelocity;
}

}  // namespace orvane
