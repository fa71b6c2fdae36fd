// A headless Monte Carlo series against the flights it is made of: 100 runs
// of HighPower.OVD with wind and heading ranges (they move the impact, not
// the step count) against one logged and 100 unlogged flights of the
// nominal configuration, timed side by side in each iteration.
#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>

#include "bench/benchscratch.h"
#include "calc/montecarlo.h"
#include "calc/montecarlorandom.h"
#include "model/globals.h"
#include "model/tablerebuild.h"
#include "tests/core/flightfixtures.h"

namespace {

struct StepCountingView : NullFlightView {
  long lines = 0;
  void serviceOneMessage() override { ++lines; }
};

void BM_MonteCarloSeries(benchmark::State& state) {
  benchfiles::scratchProgramDirectory("bench-mc");
  Globals::ProjectFileName = std::string(ORVANE_SOURCE_DIR) + "/data/projects/HighPower.OVD";
  if (OpenProject() != 0) {
    state.SkipWithError("HighPower.OVD does not open");
    return;
  }
  Globals::ClearDeviations();
  Globals::GlobalDeviations.WindSpeed = {-3, 3, true};
  Globals::GlobalDeviations.FlightHeading = {-10, 10, true};
  Globals::MonteCarloRuns = 100;
  StepCountingView view;
  MonteCarloView windows;
  TCalcEngine engine(&view);
  McRandom random(1);
  TMonteCarloSeries series(engine, windows, [&random] { return random.uniform(); });
  using Clock = std::chrono::steady_clock;
  double seriesTime = 0, flightsTime = 0;
  long seriesLines = 0, flightLines = 0;
  for (auto _ : state) {
    view.lines = 0;
    auto t0 = Clock::now();
    series.MonteCarlo();
    auto t1 = Clock::now();
    seriesLines += view.lines;
    view.lines = 0;
    engine.Run_Calculation();
    Globals::MonteCarloActive = true;
    for (int r = 0; r < 100; ++r) engine.Run_Calculation();
    Globals::MonteCarloActive = false;
    auto t2 = Clock::now();
    flightLines += view.lines;
    seriesTime += std::chrono::duration<double>(t1 - t0).count();
    flightsTime += std::chrono::duration<double>(t2 - t1).count();
  }
  state.counters["ratio"] = seriesTime / flightsTime;
  state.counters["series_lines"] = static_cast<double>(seriesLines) / static_cast<double>(state.iterations());
  state.counters["flight_lines"] = static_cast<double>(flightLines) / static_cast<double>(state.iterations());
  Globals::ClearDeviations();
  Globals::ClearProject();
}
BENCHMARK(BM_MonteCarloSeries)->Unit(benchmark::kMillisecond)->MinTime(2.0);

}  // namespace
