// A full redraw of the compass plot over a full range map (11 001 entries)
// with a 50 000-point track, against one drawPolyline of the track's points
// on the same image in the same run.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QPainter>
#include <chrono>
#include <cmath>

#include "calc/compassframe.h"
#include "mapeditor/core/compassmapfile.h"
#include "model/globals.h"
#include "plots/compassplot.h"

namespace {

constexpr int kTrackPoints = 50000;

// The example map, its last element grown by points on a spiral until the
// map is full.
void fullMap() {
  orvane::commitCompassMap(orvane::readCompassMapFile(ORVANE_SOURCE_DIR "/data/maps/CLUBFIELD.RAN"));
  int& n = Globals::MapCount;
  Globals::RangeMap.Kind[static_cast<size_t>(n)] = kKindTrace;
  for (int k = 0; n < kMaxMapEntries; ++k, ++n) {
    const size_t i = static_cast<size_t>(n);
    const double a = k * 0.01, r = 200 + k * 0.4;
    Globals::RangeMap.X[i] = r * std::cos(a);
    Globals::RangeMap.Y[i] = r * std::sin(a);
    if (k > 0) Globals::RangeMap.Kind[i] = kKindTrace + 100;
  }
}

// A track that winds out to 3 km.
void longTrack() {
  Tvector a, r, t;
  a.Values.assign(kTrackPoints + 1, 0);
  r.Values = t.Values = a.Values;
  a.Values[0] = r.Values[0] = t.Values[0] = kTrackPoints;
  for (int k = 1; k <= kTrackPoints; ++k) {
    a.Values[static_cast<size_t>(k)] = 45 + 720.0 * k / kTrackPoints;
    r.Values[static_cast<size_t>(k)] = 3000.0 * k / kTrackPoints;
    t.Values[static_cast<size_t>(k)] = 0.01 * k;
  }
  Compass::CompassTrackAngle = a;
  Compass::CompassTrackRange = r;
  Compass::CompassTrackTime = t;
}

void BM_CompassMakePlot(benchmark::State& state) {
  fullMap();
  TCompassPlot plot;
  plot.show();
  QApplication::processEvents();
  Globals::PlotVectorsXQuantity = 0;  // the plot keeps the track set here
  longTrack();
  plot.PlotSettings();
  const orvane::CompassView v = Compass::currentView();
  QPolygon points;
  points.reserve(kTrackPoints);
  for (int k = 1; k <= kTrackPoints; ++k) {
    const orvane::PixelF q = orvane::polarPixel(v, Compass::CompassTrackAngle.Values[static_cast<size_t>(k)],
                                                Compass::CompassTrackRange.Values[static_cast<size_t>(k)]);
    points.append(QPoint(static_cast<int>(q.x), static_cast<int>(q.y)));
  }
  QImage same(plot.image().size(), QImage::Format_RGB32);
  using Clock = std::chrono::steady_clock;
  Clock::duration redraws{}, polylines{};
  for (auto _ : state) {
    const auto t0 = Clock::now();
    {
      QPainter p(&same);
      p.setPen(QPen(Qt::red, 0));
      p.drawPolyline(points);
    }
    const auto t1 = Clock::now();
    plot.MakePlot();
    const auto t2 = Clock::now();
    polylines += t1 - t0;
    redraws += t2 - t1;
    benchmark::DoNotOptimize(plot.image().constBits());
  }
  const double ms = std::chrono::duration<double, std::milli>(redraws).count() / state.iterations();
  state.counters["ms_per_redraw"] = ms;
  state.counters["ratio_to_polyline"] =
      std::chrono::duration<double>(redraws).count() / std::chrono::duration<double>(polylines).count();
  Globals::MapCount = 0;
}
BENCHMARK(BM_CompassMakePlot)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
