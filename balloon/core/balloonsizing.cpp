#include "balloon/core/balloonsizing.h"

#include <cmath>
#include <numbers>

#include "balloon/core/balloonsettings.h"
#include "calc/atmosphere.h"
#include "calc/calcengine.h"
#include "model/textformat.h"

namespace orvane {

double Cd_Balloon(double Re) {
  if (Re <= 0) return 0;
  const double l = std::log(Re);
  if (Re < 100) return std::exp(0.04899 / Re + 3.20364 - 0.698522 * l);
  if (Re < 10000) return 0.39216 * std::exp((l - 8.336266) * (l - 8.336266) / 14.13104);
  if (Re < 200000) return 0.4332224 * std::exp((l - 8.199528) * (l - 8.199528) / -8.873245);
  return Globals::Power(0.9999997, Re) * 0.00076255 * Globals::Power(Re, 0.3592046);
}

namespace {

constexpr double kKinematicViscosity = 1.478e-5;  // air, m2/s
// Far more than a bracket of doubles can shrink or grow: a search that has
// not ended by then never will.
constexpr int kMaxSearchSteps = 2000;

}  // namespace

BalloonSizingResult SizeBalloon(const BalloonSizingInput& in) {
  using std::numbers::pi;
  BalloonSizingResult r;
  r.GasName = in.Helium ? kHelium : kHydrogen;
  r.StdGasDensity = in.Helium ? 0.17847 : 0.08988;
  const double rhoG = r.StdGasDensity;
  // The gravity function takes a latitude; the sizing has always handed it
  // the altitude, and the sized balloons depend on that.
  const double g = TCalcEngine::Gravity(in.SiteAltitude + 500);
  const double rhoA = TCalcEngine::density(in.SiteAltitude + 500);
  const double m = in.EmptyWeight + in.Payload;
  const double vWanted = in.AscentVelocity;
  auto reynolds = [&](double d) { return std::fabs(vWanted * d / kKinematicViscosity); };
  auto velocity = [&](double d, double cd) {
    return std::sqrt((8 * pi * g * d * d * d * (rhoA - rhoG) - 48 * m * g) / (6 * pi * d * d * rhoA * cd));
  };
  auto notReachable = [&] {
    r.message = kVelocityNotReachable;
    return r;
  };

  const double d0 = Globals::Power(6 * m / (pi * (rhoA - rhoG)), 1.0 / 3);
  double low = d0, high = d0;
  double cd = Cd_Balloon(reynolds(d0));
  double trial = 0;
  int steps = 0;
  do {
    high = 2 * high;
    trial = velocity(high, cd);
    cd = Cd_Balloon(reynolds(high));
    // A NaN or an endless doubling (no lift at all) never brackets the velocity.
    if (++steps > kMaxSearchSteps || !std::isfinite(high) || std::isnan(trial)) return notReachable();
  } while (!(trial > vWanted));

  double mid = (low + high) / 2;
  cd = Cd_Balloon(reynolds(mid));
  steps = 0;
  do {
    const double next = (low + high) * 0.5;
    // Near a jump of the drag law, with the drag coefficient one step behind,
    // the trial velocity may never come close enough: the bracket closes
    // instead, and halving it further changes nothing.
    if (++steps > kMaxSearchSteps || (steps > 1 && next == mid)) return notReachable();
    mid = next;
    trial = velocity(mid, cd);
    cd = Cd_Balloon(reynolds(mid));
    if (std::isnan(trial)) return notReachable();
    if (trial > vWanted) high = mid;
    if (trial < vWanted) low = mid;
  } while (!(std::fabs(vWanted - trial) < 0.01));

  r.InitDiameter = 1000 * mid;
  r.GasVolume = pi * mid * mid * mid / 6;
  r.volumeText = formatFixed(r.GasVolume, 10, 5);
  r.diameterText = formatFixed(r.InitDiameter, 8, 3);
  r.hasResults = true;
  if (!(r.GasVolume > 0)) {
    r.message = kBalloonImplodes;
  } else if (!(r.InitDiameter > 0) || r.InitDiameter > in.MaxDiameter) {
    r.message = kInvalidDiameter;
  } else {
    r.ok = true;
  }
  return r;
}

}  // namespace orvane
