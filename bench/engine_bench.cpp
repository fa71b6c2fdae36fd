// The cost of a flight: per integration step and per log line, against a bare
// kernel of the same arithmetic and against the bare conversions of a line.
#include <benchmark/benchmark.h>

#include <charconv>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <numbers>

#include "calc/calcengine.h"
#include "calc/trajectorylog.h"
#include "model/globals.h"
#include "model/textformat.h"
#include "tests/core/flightfixtures.h"

namespace {

// Counts the log lines of a run (one serviced message each).
struct CountingView : NullFlightView {
  long lines = 0;
  void serviceOneMessage() override { ++lines; }
  void mcPlot(int, double, double) override {}
};

void setUpFlight(double timeStep) {
  flightfixtures::twoStageRocket(timeStep);
  Globals::WindSpeed = 3;
  Globals::WindDirection = 250;
  static const std::string dir = flightfixtures::scratchDirectory("bench");
  Globals::SetProgramDirectory(dir);
}

// A whole flight of the two-stage rocket with its parachute. Arg 0: the time
// step in microseconds; arg 1: 1 writes the log, 0 takes the Monte Carlo path
// (no file, the steps go to the plot instead).
void BM_Flight(benchmark::State& state) {
  const double dt = static_cast<double>(state.range(0)) * 1e-6;
  const bool withLog = state.range(1) != 0;
  setUpFlight(dt);
  CountingView view;
  TCalcEngine engine(&view);
  long steps = 0, lines = 0;
  for (auto _ : state) {
    view.lines = 0;
    Globals::MonteCarloActive = !withLog;
    engine.Run_Calculation();
    Globals::MonteCarloActive = false;
    steps += std::lround(engine.FlightTime / dt);
    lines += view.lines;
  }
  state.counters["steps"] = static_cast<double>(steps) / static_cast<double>(state.iterations());
  state.counters["lines"] = static_cast<double>(lines) / static_cast<double>(state.iterations());
  state.counters["per_step"] = benchmark::Counter(static_cast<double>(steps),
                                                  benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
  state.counters["per_line"] = benchmark::Counter(static_cast<double>(lines),
                                                  benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_Flight)
    ->ArgNames({"dt_us", "log"})
    ->Args({10000, 1})
    ->Args({10000, 0})
    ->Args({1000, 1})
    ->Args({1000, 0})
    ->Unit(benchmark::kMillisecond);

// The flight set up in Globals, again and again on the Monte Carlo path (no
// file), timed per step.
void monteCarloFlights(benchmark::State& state, double dt) {
  CountingView view;
  TCalcEngine engine(&view);
  long steps = 0;
  for (auto _ : state) {
    Globals::MonteCarloActive = true;
    engine.Run_Calculation();
    Globals::MonteCarloActive = false;
    steps += std::lround(engine.FlightTime / dt);
  }
  state.counters["per_step"] = benchmark::Counter(static_cast<double>(steps),
                                                  benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

// Powered steps only, the same work as the kernel below plus the engine's
// bookkeeping: a 56 s burn at TimeStep 0.007, stopped at 50 s, on the
// Monte Carlo path (no file).
void BM_PoweredFlight(benchmark::State& state) {
  flightfixtures::resetFlight(0.007);
  flightfixtures::addStage(50, 150, 0.4);
  flightfixtures::addMotor(20, 56, 2000);
  Globals::StopMode = 0;
  Globals::StopTime = 50;
  Globals::WindSpeed = 3;
  monteCarloFlights(state, 0.007);
}
BENCHMARK(BM_PoweredFlight)->Unit(benchmark::kMicrosecond);

// The arithmetic of one powered step and nothing else: the thrust sample with
// its propellant burn and pressure correction, the two-stage predictor, the
// path speed and acceleration, gravity, the air at the new height and the
// drag lookup. No events, log, maxima, wind, flags or checks.
void BM_StepKernel(benchmark::State& state) {
  setUpFlight(0.01);
  Globals::CurrentStage = Globals::Stages[1].get();
  const TMotorRec& motor = *Globals::Motors[1];
  const double dt = 0.01, g0 = TCalcEngine::Gravity(0), area = std::numbers::pi * 120 * 120 * 2.5e-7;
  const double p0 = TCalcEngine::pressure(0);
  double x = 0, z = 10, vx = 5, vz = 60, ax = 0, az = 0, m = 12, p = p0, d = 0, g = g0;
  double v = std::sqrt(vx * vx + vz * vz);
  int n = 0;
  for (auto _ : state) {
    double f = 0.5 * (motor.Thrust[static_cast<size_t>(n)] + motor.Thrust[static_cast<size_t>(n) + 1]);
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
    const double mach = TCalcEngine::Mach(z, v);
    const double c = TCalcEngine::cd(true, mach);
    const double rho = TCalcEngine::density(z);
    p = TCalcEngine::pressure(z);
    benchmark::DoNotOptimize(TCalcEngine::temperature(z));
    d = 0.5 * rho * v * v * area * c;
    if (++n == 299 || z > 20000) {  // keep to the burn and the lower bands, like the powered flight
      n = 0;
      z = 10;
      vz = 60;
      vx = 5;
      m = 12;
    }
    benchmark::DoNotOptimize(x);
  }
  state.counters["per_step"] = benchmark::Counter(static_cast<double>(state.iterations()),
                                                  benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_StepKernel);

// Parachute steps only: the two-stage rocket with its chute released at
// 0.5 s, flown to touchdown on the Monte Carlo path (no file). Nine in ten
// steps of a real flight are of this kind.
void BM_ParachuteFlight(benchmark::State& state) {
  flightfixtures::resetFlight(0.01);
  flightfixtures::addStage(8, 120, 0.45);
  flightfixtures::addMotor(4, 3, 2500);
  flightfixtures::addParachute(1.5, 1.3, 0.5);
  Globals::WindSpeed = 3;
  Globals::WindDirection = 250;
  monteCarloFlights(state, 0.01);
}
BENCHMARK(BM_ParachuteFlight)->Unit(benchmark::kMicrosecond);

// The arithmetic of one parachute step and nothing else: the test whether
// the step overshoots the velocities it relaxes to, the position and velocity
// update, the drag of the chute, the horizontal relaxation towards a constant
// wind, the path speed and acceleration, gravity and the density at the new
// height.
void BM_ParachuteKernel(benchmark::State& state) {
  const double dt = 0.01, cda = 1.95, m = 10, g0 = TCalcEngine::Gravity(0), windX = 1.0, windY = -2.8;
  double x = 0, z = 3000, y = 0, vx = 5, vz = -1, vy = 0, ax = 0, az = 0, ay = 0;
  double rho = TCalcEngine::density(z), g = g0;
  const auto passes = [](double from, double to, double settled) { return (from - settled) * (to - settled) < 0; };
  for (auto _ : state) {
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
    if (z < 0) {  // the same descent again
      z = 3000;
      vz = -1;
    }
    benchmark::DoNotOptimize(x);
    benchmark::DoNotOptimize(y);
  }
  state.counters["per_step"] = benchmark::Counter(static_cast<double>(state.iterations()),
                                                  benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_ParachuteKernel);

// A logged state of a descent, every column non-zero (zeros convert faster).
constexpr double kLine[18] = {12.34,  812.5, 2304.75, 61.2,   -3.5,   -0.75, 0.31,   11.2,    0.0,
                              9.7730, 12.5,  0.1812,  0.4425, 1.0063, 771.3, 273.37, -14.875, 0.0};

// One log line of the engine: the angle of attack, the checks, the 18
// conversions and the buffered write. Both write to /dev/null, so the disk
// plays no part in the comparison.
void BM_Writelog(benchmark::State& state) {
  setUpFlight(0.01);
  const std::string dir = flightfixtures::scratchDirectory("bench-null");
  std::filesystem::create_symlink("/dev/null", dir + "TRAJ.OUT");
  TCalcEngine engine;
  engine.Init_Calculation();
  engine.FlightTime = kLine[0];
  engine.PositionX = kLine[1];
  engine.PositionZ = kLine[2];
  engine.VelocityX = kLine[3];
  engine.VelocityZ = kLine[4];
  engine.AccelX = kLine[5];
  engine.AccelZ = kLine[6];
  engine.CurrentMass = kLine[7];
  engine.CurrentThrust = 15.5;
  engine.LocalGravity = kLine[9];
  engine.DragForce = kLine[10];
  engine.MachNumber = kLine[11];
  engine.DragCoefficient = kLine[12];
  engine.AirDensity = kLine[13];
  engine.AirPressure = kLine[14];
  engine.AirTemperature = kLine[15];
  engine.PositionY = kLine[16];
  engine.WindSpeedNow = 3;
  engine.WindX = -1.2;
  engine.WindY = 2.7;
  for (auto _ : state) {
    engine.writelog();
    engine.FlightTime += 0.02;
  }
  state.counters["per_line"] = benchmark::Counter(static_cast<double>(state.iterations()),
                                                  benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_Writelog);

// The numbers of a log line, each converted by convert(out, x) into a line
// with a blank after it, and the buffered write of the line.
template <class Convert>
void eighteenConversions(benchmark::State& state, Convert convert) {
  std::FILE* f = std::fopen("/dev/null", "wb");
  static char fileBuffer[64 * 1024];
  std::setvbuf(f, fileBuffer, _IOFBF, sizeof fileBuffer);
  double v[18];
  for (int i = 0; i < 18; ++i) v[i] = kLine[i];
  v[8] = 15.5;
  v[17] = 2.4;
  char line[600];
  for (auto _ : state) {
    char* p = line;
    for (int i = 0; i < 18; ++i) {
      p = convert(p, v[i]);
      *p++ = ' ';
    }
    std::fwrite(line, 1, static_cast<size_t>(p - line), f);
    v[0] += 0.02;
  }
  std::fclose(f);
  state.counters["per_line"] = benchmark::Counter(static_cast<double>(state.iterations()),
                                                  benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

// The reference for a log line: 18 bare conversions of the same numbers in
// the real form.
void BM_EighteenConversions(benchmark::State& state) {
  eighteenConversions(state, [](char* out, double x) { return orvane::formatRealTo(out, x); });
}
BENCHMARK(BM_EighteenConversions);

// The library's conversion of the same numbers (scientific, 14 digits after
// the point): the yardstick of the real form.
void BM_ToCharsBaseline(benchmark::State& state) {
  eighteenConversions(state, [](char* out, double x) {
    return std::to_chars(out, out + 32, x, std::chars_format::scientific, 14).ptr;
  });
}
BENCHMARK(BM_ToCharsBaseline);

}  // namespace
