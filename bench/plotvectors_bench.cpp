#include <benchmark/benchmark.h>

#include <charconv>
#include <chrono>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <string>

#include "calc/calcengine.h"
#include "calc/plotvectors.h"
#include "calc/trajectorylog.h"
#include "model/filecontent.h"
#include "model/globals.h"
#include "tests/core/scratchfolder.h"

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
  static const testfiles::ScratchFolder folder("orvane_plot_bench");
  static int written = 0;
  const fs::path& dir = folder.path();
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

// The library's conversions of the log's words in place, the yardstick of
// reading the log back (whose reader takes the program's own form on a path
// of its own).
double convertWords(const std::string& text) {
  const char* p = text.data();
  const char* const end = p + text.size();
  double c = 0, sum = 0;
  while (p < end) {
    if (*p == ' ' || *p == '\r' || *p == '\n') {
      ++p;
      continue;
    }
    p = std::from_chars(p, end, c).ptr;
    sum += c;
  }
  return sum;
}

// Reading a long log back, and by turns in the same run the bare conversion
// of its words from memory: ns_per_line is the reading's, baseline_per_line
// the conversions', ratio the one over the other.
void BM_LoadPlotVectors(benchmark::State& state) {
  const int lines = static_cast<int>(state.range(0));
  const fs::path dir = longLog(lines);
  Globals::SetProgramDirectory(dir.string());
  Globals::SiteSoundSpeed = 340;
  std::string text;
  if (orvane::readFileContent((dir / "TRAJ.OUT").string(), text) != orvane::FileContentResult::Read) {
    state.SkipWithError("cannot read the long log");
    return;
  }
  using Clock = std::chrono::steady_clock;
  double reading = 0, bare = 0;
  for (auto _ : state) {
    const auto t0 = Clock::now();
    LoadPlotVectors(17, 24);  // two derived quantities: the costliest pair
    benchmark::DoNotOptimize(Globals::XVector.Values.data());
    const auto t1 = Clock::now();
    benchmark::DoNotOptimize(convertWords(text));
    const auto t2 = Clock::now();
    reading += std::chrono::duration<double>(t1 - t0).count();
    bare += std::chrono::duration<double>(t2 - t1).count();
  }
  const double n = static_cast<double>(state.iterations()) * lines;
  state.SetItemsProcessed(state.iterations() * lines);
  state.counters["ns_per_line"] = reading / n * 1e9;
  state.counters["baseline_per_line"] = bare / n * 1e9;
  state.counters["ratio"] = reading / bare;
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
