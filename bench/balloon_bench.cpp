// The cost of a simulated balloon flight per step, against a bare kernel of
// the same arithmetic (no wind lookup, no grid, no checks) in the same run.
#include <benchmark/benchmark.h>

#include <cmath>
#include <numbers>
#include <string>

#include "balloon/core/ascentmodel.h"
#include "balloon/core/balloonsettings.h"
#include "balloon/core/balloonsizing.h"
#include "balloon/core/balloontracker.h"
#include "calc/atmosphere.h"
#include "calc/calcengine.h"
#include "model/windprofile.h"

namespace {

// The settings dialog's default balloon, sized.
void configureDefaultBalloon() {
  // The kernel benchmark takes its diameters, empty weight and payload from the globals that this
  // commit fills, so both benchmarks call it before they read anything. The two diameters are
  // divided by 1000 on the way.
  const orvane::BalloonSizingInput in;
  const orvane::BalloonSizingResult r = orvane::SizeBalloon(in);
  orvane::CommitBalloonSettings({"bench", in.EmptyWeight, in.Payload, r.GasName, in.MaxDiameter / 1000,
                                 r.InitDiameter / 1000, 100, 0, 0, in.AscentVelocity});
}

void BM_BalloonFlight(benchmark::State& state) {
  configureDefaultBalloon();
  orvane::LoadWindProfile(std::string(ORVANE_SOURCE_DIR) + "/data/wind/SHEAR.WPR");
  orvane::BalloonTracker tracker;
  long steps = 0;
  for (auto _ : state) steps += tracker.SimulateBalloonFlight();
  state.counters["steps"] = static_cast<double>(steps) / static_cast<double>(state.iterations());
  // kIsRate divides the steps by the elapsed time and kInvert turns the quotient over, giving
  // seconds per step: 2000 steps in 1 ms show as 0.5 us.
  state.counters["per_step"] = benchmark::Counter(static_cast<double>(steps),
                                                  benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_BalloonFlight)->Unit(benchmark::kMicrosecond);

// The same flight as bare arithmetic: air, gas expansion, drag, force, the
// step and a drift in a fixed wind.
void BM_BalloonStepKernel(benchmark::State& state) {
  using std::numbers::pi;
  configureDefaultBalloon();
  const double t0 = TCalcEngine::temperature(0);
  const double cp = orvane::H2Cp(t0);
  const double gamma = cp / (cp - orvane::kHydrogenGasConstant);
  const double d0 = Globals::BalloonInitDiameter, v0 = pi * d0 * d0 * d0 / 6;
  // The gas mass is fixed at the ground; in the loop only its volume changes, so its density there
  // is this mass over the current volume.
  const double gasMass = orvane::rhoH2(t0) * v0;
  const double lifted = Globals::BalloonEmptyWeight + Globals::BalloonPayload, total = lifted + gasMass;
  const double p0 = TCalcEngine::pressure(0), maxD = Globals::BalloonMaxDiameter;
  long steps = 0;
  for (auto _ : state) {
    double h = 0, w = 0, t = 0, x = 100, y = 0, d = d0;
    const double windSpeed = 10, windDirection = 230;
    do {
      const double g = TCalcEngine::Gravity(h);
      const double rhoA = TCalcEngine::density(h);
      const double T = TCalcEngine::temperature(h);
      // Adiabatic expansion: p * v^gamma stays constant, so the volume is v0 at the ground and
      // grows as the pressure falls.
      const double v = v0 * Globals::Power(p0 / TCalcEngine::pressure(h), 1 / gamma);
      const double rhoG = gasMass / v;
      d = 2 * Globals::Power(3 * v / (4 * pi), 1.0 / 3);
      const double cd = orvane::Cd_Balloon(std::fabs(w * d / orvane::my(T)));
      // Buoyancy less weight less drag. The gas weight is already in rhoA - rhoG, so only the
      // lifted mass is subtracted. The sign makes drag oppose the motion, and 0.125 is the half of
      // the drag law times the quarter of the disc area pi * d * d / 4.
      const double f = pi * g * d * d * d * (rhoA - rhoG) / 6 - lifted * g -
                       (w >= 0 ? 1 : -1) * 0.125 * cd * pi * d * d * rhoA * w * w;
      const double a = f / total;
      // The step shrinks as the acceleration grows: 3.33 s at a = 0, 0.1 s at a = 9.7. The speed
      // therefore changes by less than 1 m/s a step.
      const double dt = 1 / (std::fabs(a) + 0.3);
      w += a * dt;
      h = std::max(h + w * dt, 0.0);
      // The wind direction is where the wind comes from, so the drift points the opposite way: 230
      // becomes 410, that is 50 degrees, and x gains about 6.4 m per second.
      x += std::cos((180 + windDirection) * pi / 180) * dt * windSpeed;
      y += std::sin((180 + windDirection) * pi / 180) * dt * windSpeed;
      t += dt;
      ++steps;
    } while (!(t > 10000 || d >= maxD));
    // Nothing else reads the drift, so without these two calls the compiler could drop the sines
    // and cosines from the measured work.
    benchmark::DoNotOptimize(x);
    benchmark::DoNotOptimize(y);
  }
  state.counters["steps"] = static_cast<double>(steps) / static_cast<double>(state.iterations());
  state.counters["per_step"] = benchmark::Counter(static_cast<double>(steps),
                                                  benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_BalloonStepKernel)->Unit(benchmark::kMicrosecond);

}  // namespace
