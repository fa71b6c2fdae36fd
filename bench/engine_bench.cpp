// The cost of a flight: per integration step and per log line, against the
// bare conversions of a line.
#include <benchmark/benchmark.h>

#include <charconv>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <numbers>

#include "bench/benchscratch.h"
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
  static const std::string dir = benchfiles::scratchProgramDirectory("bench");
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

// A logged state of a descent, every column non-zero (zeros convert faster).
constexpr double kLine[18] = {12.34,  812.5, 2304.75, 61.2,   -3.5,   -0.75, 0.31,   11.2,    0.0,
                              9.7730, 12.5,  0.1812,  0.4425, 1.0063, 771.3, 273.37, -14.875, 0.0};

// One log line of the engine: the angle of attack, the checks, the 18
// conversions and the buffered write. The log refuses a device, so it goes
// to a file in the scratch folder, started again every 100000 lines so that
// it stays in the page cache; the reference below writes to /dev/null.
void BM_Writelog(benchmark::State& state) {
  setUpFlight(0.01);
  benchfiles::scratchProgramDirectory("bench-writelog");
  TCalcEngine engine;
  auto start = [&engine] {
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
  };
  start();
  long lines = 0;
  for (auto _ : state) {
    engine.writelog();
    engine.FlightTime += 0.02;
    if (++lines % 100000 == 0) {
      state.PauseTiming();
      start();
      state.ResumeTiming();
    }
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
