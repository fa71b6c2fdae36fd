// A whole Calisto flight as the headless driver runs it: open the project
// (read it, rebuild its tables from the thrust and drag files), fly at its
// 0.01 s step and write the summary and the log. The same run stopped at 0 s
// is the fixed cost every flight pays before its steps.
#include <benchmark/benchmark.h>

#include <string>

#include "bench/benchscratch.h"
#include "calc/calcengine.h"
#include "calc/montecarlo.h"
#include "calc/montecarlorandom.h"
#include "model/globals.h"
#include "model/tablerebuild.h"
#include "tests/core/flightfixtures.h"

namespace {

const std::string kCalisto = std::string(ORVANE_SOURCE_DIR) + "/tests/fixtures/calisto/CALISTO.OVD";

void openCalisto(bool stopAtZero) {
  Globals::ProjectFileName = kCalisto;
  if (OpenProject() != 0) throw std::runtime_error(kCalisto + ": not a project");
  if (stopAtZero) {
    Globals::StopMode = 0;
    Globals::StopTime = 0;
  }
}

void calistoRun(benchmark::State& state, bool stopAtZero) {
  benchfiles::scratchProgramDirectory(stopAtZero ? "bench-calisto0" : "bench-calisto");
  NullFlightView view;
  TCalcEngine engine(&view);
  for (auto _ : state) {
    openCalisto(stopAtZero);
    engine.Run_Calculation();
    benchmark::DoNotOptimize(Globals::SummaryLines.data());
  }
  state.counters["flight_s"] = engine.FlightTime;
}

void BM_CalistoFlight(benchmark::State& state) { calistoRun(state, false); }
BENCHMARK(BM_CalistoFlight)->Unit(benchmark::kMillisecond);

void BM_CalistoFixedCost(benchmark::State& state) { calistoRun(state, true); }
BENCHMARK(BM_CalistoFixedCost)->Unit(benchmark::kMicrosecond);

// A headless series of 100 runs with wind and heading ranges, as orvane-run
// --monte-carlo flies it: the nominal flight with its log, then the runs.
void BM_CalistoMonteCarlo(benchmark::State& state) {
  benchfiles::scratchProgramDirectory("bench-calisto-mc");
  openCalisto(false);
  Globals::ClearDeviations();
  Globals::GlobalDeviations.WindSpeed = {-3, 3, true};
  Globals::GlobalDeviations.FlightHeading = {-10, 10, true};
  Globals::MonteCarloRuns = 100;
  NullFlightView view;
  MonteCarloView windows;
  TCalcEngine engine(&view);
  McRandom random(1);
  TMonteCarloSeries series(engine, windows, [&random] { return random.uniform(); });
  for (auto _ : state) series.MonteCarlo();
  Globals::ClearDeviations();
}
BENCHMARK(BM_CalistoMonteCarlo)->Unit(benchmark::kMillisecond);

}  // namespace
