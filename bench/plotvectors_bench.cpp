#include <benchmark/benchmark.h>

#include <charconv>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

#include "calc/calcengine.h"
#include "calc/plotvectors.h"
#include "calc/trajectorylog.h"
#include "model/globals.h"

namespace {

namespace fs = std::filesystem;

// A long log as the engine writes it: a burn logged every step for a long
// flight, far beyond the old 8000 points.
void fillLogValues(int k, double (&c)[kLogColumns]) {
  const double t = k * 0.01;
  for (int i = 0; i < kLogColumns; ++i) c[i] = std::sin(t * (i + 1)) * std::pow(10.0, i % 5);
  c[0] = t;
  c[17] = std::fabs(c[17]);  // the angle of attack is never negative
}

const fs::path& longLog(int lines) {
  static fs::path dir;
  static int written = 0;
  if (dir.empty()) {
    dir = fs::temp_directory_path() / ("orvane_plot_bench_" + std::to_string(::getpid()));
    fs::create_directories(dir);
  }
  if (written != lines) {
    std::ofstream out(dir / "TRAJ.OUT", std::ios::binary);
    char buf[kLogLineLength];
    double c[kLogColumns];
    for (int k = 0; k < lines; ++k) {
      fillLogValues(k, c);
      out.write(buf, formatLogLine(buf, c) - buf);
    }
    written = lines;
  }
  return dir;
}

void BM_LoadPlotVectors(benchmark::State& state) {
  const int lines = static_cast<int>(state.range(0));
  Globals::SetProgramDirectory(longLog(lines).string());
  Globals::SiteSoundSpeed = 340;
  for (auto _ : state) {
    LoadPlotVectors(17, 24);  // two derived quantities: the costliest pair
    benchmark::DoNotOptimize(Globals::XVector.Values.data());
  }
  state.SetItemsProcessed(state.iterations() * lines);
  state.counters["ns_per_line"] = benchmark::Counter(
      static_cast<double>(state.iterations()) * lines, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_LoadPlotVectors)->Arg(8000)->Arg(60000)->Unit(benchmark::kMillisecond);

// The library's conversion of one log line's 18 words, the same lines as the
// long log, in place: the yardstick of reading the log back.
void BM_FromCharsBaseline(benchmark::State& state) {
  constexpr int kLines = 1024;
  static char text[kLines][kLogLineLength];
  double c[kLogColumns];
  for (int k = 0; k < kLines; ++k) {
    fillLogValues(k, c);
    formatLogLine(text[k], c);
  }
  int k = 0;
  for (auto _ : state) {
    const char* p = text[k];
    const char* end = p + kLogLineLength;
    for (int i = 0; i < kLogColumns; ++i) {
      while (*p == ' ') ++p;
      p = std::from_chars(p, end, c[i]).ptr;
    }
    benchmark::DoNotOptimize(c);
    k = (k + 1) % kLines;
  }
  state.counters["per_line"] = benchmark::Counter(static_cast<double>(state.iterations()),
                                                  benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_FromCharsBaseline);

void BM_ExportPlotData(benchmark::State& state) {
  const int lines = static_cast<int>(state.range(0));
  const fs::path dir = longLog(lines);
  Globals::SetProgramDirectory(dir.string());
  LoadPlotVectors(2, 3);
  Globals::ExportFileName = (dir / "plot.EXP").string();
  for (auto _ : state) ExportPlotData("Range", "Altitude", "[m]", "[m]");
  state.SetItemsProcessed(state.iterations() * lines);
}
BENCHMARK(BM_ExportPlotData)->Arg(60000)->Unit(benchmark::kMillisecond);

}  // namespace
