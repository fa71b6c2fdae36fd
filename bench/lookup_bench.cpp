#include <benchmark/benchmark.h>

#include <string>

#include "calc/calcengine.h"
#include "model/dragtable.h"
#include "model/globals.h"
#include "model/windprofile.h"

// One drag coefficient lookup, as the engine asks once per time step, on a
// Mach number sweeping the table.
static void BM_DragCoefficient(benchmark::State& state) {
  TStageRec stage;
  stage.LowSpeedCd = 0.45;
  orvane::BuildDragTable(stage, 0);
  TStageRec* saved = Globals::CurrentStage;
  Globals::CurrentStage = &stage;
  double mach = 0;
  bool burning = true;
  for (auto _ : state) {
    benchmark::DoNotOptimize(TCalcEngine::cd(burning, mach));
    mach += 0.0007;
    if (mach > 3) {
      mach = 0;
      burning = !burning;
    }
  }
  Globals::CurrentStage = saved;
}
BENCHMARK(BM_DragCoefficient);

// One wind lookup on a rising height through a 20-point profile, as the
// engine asks once per time step of the ascent.
static void BM_WindAtAltitudeRising(benchmark::State& state) {
  orvane::WindProfileData profile;
  profile.comment = "bench";
  profile.topAltitude = 3800;
  for (int i = 0; i < 20; ++i) profile.points.push_back({i * 200.0, 2.0 + i, 200.0 + 4 * i});
  orvane::CommitWindProfile(profile);
  int index = -1;
  double previous = -100, height = 0, speed = 0, direction = 0;
  for (auto _ : state) {
    orvane::WindAtAltitude(index, speed, direction, height, previous);
    benchmark::DoNotOptimize(speed);
    benchmark::DoNotOptimize(direction);
    previous = height;
    height += 0.5;
    if (height > 4000) {
      height = 0;
      previous = -100;
      index = -1;
    }
  }
}
BENCHMARK(BM_WindAtAltitudeRising);
