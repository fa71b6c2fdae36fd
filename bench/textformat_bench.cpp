#include <benchmark/benchmark.h>

#include "model/textformat.h"

// One number of the default real form, as every log line writes 18 of them.
static void BM_FormatReal(benchmark::State& state) {
  char buf[32];
  double x = 1234.5678;
  for (auto _ : state) {
    benchmark::DoNotOptimize(orvane::formatRealTo(buf, x));
    x += 0.001;
  }
}
BENCHMARK(BM_FormatReal);
