// The cost of an integration step of the engine against a kernel of its bare
// arithmetic: the same flight computed in local variables, without events,
// log, maxima, flags or checks. Each pair is timed by turns within one
// benchmark, a whole flight and then as many kernel steps, so that both see
// the same machine; the ratio is their quotient.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <numbers>

#include "calc/calcengine.h"
#include "model/globals.h"
#include "tests/core/flightfixtures.h"

namespace {

struct QuietView : NullFlightView {
  void mcPlot(int, double, double) override {}
};

// The powered flight: a 56 s burn at TimeStep 0.007, stopped at 50 s.
constexpr double kPoweredStep = 0.007;
void setUpPoweredFlight() {
  flightfixtures::resetFlight(kPoweredStep);
  flightfixtures::addStage(50, 150, 0.4);
  flightfixtures::addMotor(20, 56, 2000);
  Globals::StopMode = 0;
  Globals::StopTime = 50;
  Globals::WindSpeed = 3;
  Globals::CurrentStage = Globals::Stages[1].get();
}

// The arithmetic of the powered flight's steps from the end of the rail: the
// thrust sample with its propellant burn and pressure correction, the
// two-stage predictor, the path speed and acceleration, gravity, the air at
// the new height and the drag lookup. Starts over when the thrust table runs
// out.
double poweredKernel(long steps) {
  const TMotorRec& motor = *Globals::Motors[1];
  const double dt = kPoweredStep, g0 = TCalcEngine::Gravity(0), area = std::numbers::pi * 150 * 150 * 2.5e-7;
  const double p0 = TCalcEngine::pressure(0), e = 85 * std::numbers::pi / 180, v0 = 13.7;
  double x = 0, z = 0, vx = 0, vz = 0, ax = 0, az = 0, m = 0, p = p0, d = 0, g = g0, v = 0;
  size_t n = kThrustSamples;
  for (long i = 0; i < steps; ++i) {
    if (n + 1 >= kThrustSamples) {  // the end of the rail
      n = 0;
      x = 5 * std::cos(e);
      z = 5 * std::sin(e);
      vx = v0 * std::cos(e);
      vz = v0 * std::sin(e);
      v = v0;
      m = 70;
      ax = az = d = 0;
    }
    double f = 0.5 * (motor.Thrust[n] + motor.Thrust[n + 1]);
    m -= (100 - motor.Remanence) * 0.01 * motor.PropellantWeight * f * dt / motor.TotalImpulse;
    f += (p0 - p) * motor.NozzleExitArea * 0.0001;
    const double k = d / (v * v);
    const double mv = m * v;
    const double az1 = (f - d) * vz / mv - g, ax1 = (f - d) * vx / mv;
    const double vz1 = vz + az1 * dt, vx1 = vx + ax1 * dt;
    const double d1 = k * (vx1 * vx1 + vz1 * vz1);
    const double az2 = (f - d1) * vz / mv - g, ax2 = (f - d1) * vx / mv;
    const double vz2 = vz + az2 * dt, vx2 = vx + ax2 * dt;
    const double d2 = k * (vx2 * vx2 + vz2 * vz2);
    const double drag = 0.5 * d + 0.25 * (d1 + d2);
    x += (0.5 * ax * dt + vx) * dt;
    z += (0.5 * az * dt + vz) * dt;
    vx += ax * dt;
    vz += az * dt;
    az = (f - drag) * vz / mv - g;
    ax = (f - drag) * vx / mv;
    benchmark::DoNotOptimize(std::sqrt(ax * ax + az * az + 0.0001));
    v = std::sqrt(vx * vx + vz * vz + 0.0001);
    g = g0 - 3.086e-6 * z;
    const double c = TCalcEngine::cd(true, TCalcEngine::Mach(z, v));
    const double rho = TCalcEngine::density(z);
    p = TCalcEngine::pressure(z);
    d = 0.5 * rho * v * v * area * c;
    ++n;
  }
  return x + z;
}

// The parachute flight: a payload carried to 3000 m, its motor burnt out
// after 0.3 s and its chute released at 0.5 s, flown to touchdown.
constexpr double kParachuteStep = 0.01;
constexpr double kDropAltitude = 3000;
void setUpParachuteFlight() {
  flightfixtures::resetFlight(kParachuteStep);
  flightfixtures::addStage(8, 120, 0.45);
  flightfixtures::addMotor(0.5, 0.3, 300);
  flightfixtures::addParachute(1.5, 1.3, 0.5);
  Globals::InitialAltitude = kDropAltitude;
  Globals::InitialVelocity = 1;
  Globals::WindSpeed = 3;
  Globals::WindDirection = 250;
}

// What the parachute kernel takes of the flight: the mass, the chute and
// the wind it relaxes to.
struct Descent {
  double mass = 8, dragArea = 1.95, windX = 1.0, windY = -2.8;
};

// The arithmetic of the parachute steps of a descent from the drop altitude:
// the test whether the step overshoots the velocities it relaxes to, the
// position and velocity update, the drag of the chute, the horizontal
// relaxation towards the wind, the path speed and acceleration, gravity and
// the density at the new height. Starts over at the ground.
double parachuteKernel(long steps, const Descent& c) {
  const double dt = kParachuteStep, cda = c.dragArea, m = c.mass, g0 = TCalcEngine::Gravity(0);
  const double windX = c.windX, windY = c.windY;
  double x = 0, z = -1, y = 0, vx = 0, vz = 0, vy = 0, ax = 0, az = 0, ay = 0, rho = 0, g = g0;
  const auto passes = [](double from, double to, double settled) {
    return (from - settled) * (to - settled) < 0;
  };
  for (long i = 0; i < steps; ++i) {
    if (z < 0) {
      z = kDropAltitude;
      vx = windX;
      vy = windY;
      vz = -1;
      ax = az = ay = 0;
      rho = TCalcEngine::density(z);
    }
    const double k = 0.5 * rho * cda / m;
    benchmark::DoNotOptimize(passes(vx, vx + ax * dt, windX) || passes(vy, vy + ay * dt, windY) ||
                             passes(vz, vz + az * dt, -std::sqrt(g / k)));
    x += (0.5 * ax * dt + vx) * dt;
    z += (0.5 * az * dt + vz) * dt;
    y -= (0.5 * ay * dt + vy) * dt;
    vx += ax * dt;
    vz += az * dt;
    vy += ay * dt;
    const double drag = 0.5 * rho * vz * vz * cda;
    az = vz >= 0 ? -drag / m - g : drag / m - g;
    const double rx = vx - windX;
    const double dx = 0.25 * rho * rx * rx * cda / m;
    ax = rx >= 0 ? -dx : dx;
    const double ry = vy - windY;
    const double dy = 0.25 * rho * ry * ry * cda / m;
    ay = ry >= 0 ? -dy : dy;
    benchmark::DoNotOptimize(std::sqrt(ax * ax + az * az + 0.0001));
    benchmark::DoNotOptimize(std::sqrt(vx * vx + vz * vz + 0.0001));
    g = g0 - 3.086e-6 * z;
    rho = TCalcEngine::density(z);
  }
  return x + y;
}

double seconds(std::chrono::steady_clock::duration d) { return std::chrono::duration<double>(d).count(); }

// The flight set up in Globals on the Monte Carlo path (no file), then as many
// steps of its kernel, by turns; per_step is the flight's, kernel_per_step
// the kernel's, ratio the one over the other.
template <class Kernel>
void flightAgainstKernel(benchmark::State& state, double dt, Kernel kernel) {
  QuietView view;
  TCalcEngine engine(&view);
  double flight = 0, bare = 0;
  long steps = 0;
  using Clock = std::chrono::steady_clock;
  for (auto _ : state) {
    const auto t0 = Clock::now();
    Globals::MonteCarloActive = true;
    engine.Run_Calculation();
    Globals::MonteCarloActive = false;
    const auto t1 = Clock::now();
    const long n = std::lround(engine.FlightTime / dt);
    benchmark::DoNotOptimize(kernel(engine, n));
    const auto t2 = Clock::now();
    flight += seconds(t1 - t0);
    bare += seconds(t2 - t1);
    steps += n;
  }
  const double s = static_cast<double>(steps);
  state.counters["steps"] = s / static_cast<double>(state.iterations());
  state.counters["per_step"] = flight / s;
  state.counters["kernel_per_step"] = bare / s;
  state.counters["ratio"] = flight / bare;
}

void BM_PoweredFlight(benchmark::State& state) {
  setUpPoweredFlight();
  flightAgainstKernel(state, kPoweredStep, [](const TCalcEngine&, long n) { return poweredKernel(n); });
}
BENCHMARK(BM_PoweredFlight)->Unit(benchmark::kMicrosecond);

// Nine in ten steps of a real flight are of this kind.
void BM_ParachuteFlight(benchmark::State& state) {
  setUpParachuteFlight();
  flightAgainstKernel(state, kParachuteStep, [](const TCalcEngine& e, long n) {
    return parachuteKernel(n, Descent{e.CurrentMass, e.ChuteDragArea, e.WindX, e.WindY});
  });
}
BENCHMARK(BM_ParachuteFlight)->Unit(benchmark::kMicrosecond);

// The kernels on their own, per step.
void BM_StepKernel(benchmark::State& state) {
  setUpPoweredFlight();
  for (auto _ : state) benchmark::DoNotOptimize(poweredKernel(1000));
  state.counters["per_step"] = benchmark::Counter(1000.0 * static_cast<double>(state.iterations()),
                                                  benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_StepKernel);

void BM_ParachuteKernel(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(parachuteKernel(1000, Descent{}));
  state.counters["per_step"] = benchmark::Counter(1000.0 * static_cast<double>(state.iterations()),
                                                  benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_ParachuteKernel);

}  // namespace
