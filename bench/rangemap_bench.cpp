// Load then Update Map of a range file of 11001 points, against a bare line
// pass of the same file's reader in the same run: the ratio of the two
// per-row times shows that nothing grows faster than the rows.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "mapeditor/core/rangefile.h"
#include "mapeditor/core/updatemap.h"
#include "model/textformat.h"
#include "model/textreader.h"

namespace {

constexpr int kPoints = 11001;

class MapFile {
 public:
  MapFile()
      : path_(std::filesystem::temp_directory_path() /
              ("orvane_rangemap_bench." + std::to_string(::getpid()) + ".RAN")) {
    std::string text = "ORVANE Range Definition File\r\nTower: \r\n100.0000  50.0000\r\nTrace: long\r\n";
    for (int i = 0; i < kPoints; ++i)
      text += orvane::formatFixed(i * 0.5, 8, 4) + " " + orvane::formatFixed(-i * 0.25, 8, 4) + "\r\n";
    text += "End:\r\n";
    std::ofstream(path_, std::ios::binary) << text;
  }
  ~MapFile() { std::filesystem::remove(path_); }
  std::string path() const { return path_.string(); }

 private:
  std::filesystem::path path_;
};

const MapFile& mapFile() {
  static const MapFile f;
  return f;
}

void perRow(benchmark::State& state) {
  state.counters["per_row"] = benchmark::Counter(static_cast<double>(state.iterations()) * kPoints,
                                                 benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

}  // namespace

static void BM_RangeFileBareRead(benchmark::State& state) {
  const std::string path = mapFile().path();
  for (auto _ : state) {
    orvane::TextReader reader = orvane::TextReader::fromFile(path);
    size_t bytes = 0;
    while (!reader.atEof()) bytes += reader.readLine().size();
    benchmark::DoNotOptimize(bytes);
  }
  perRow(state);
}
BENCHMARK(BM_RangeFileBareRead)->Unit(benchmark::kMillisecond);

static void BM_RangeFileLoadAndUpdateMap(benchmark::State& state) {
  const std::string path = mapFile().path();
  orvane::MapGrid grid;
  for (auto _ : state) {
    orvane::loadRangeFile(path, grid);
    benchmark::DoNotOptimize(orvane::updateMap(grid));
  }
  Globals::MapCount = 0;
  perRow(state);
}
BENCHMARK(BM_RangeFileLoadAndUpdateMap)->Unit(benchmark::kMillisecond);
