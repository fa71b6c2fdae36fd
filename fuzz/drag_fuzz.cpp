// A drag coefficient file (.DRG) read into a stage record, as the stage
// dialog's file choice and the table rebuild read it.
#include "calc/calcengine.h"
#include "fuzz/fuzzcheck.h"
#include "model/dragtable.h"
#include "model/globals.h"

namespace {
const char* const kFile = "FUZZ.DRG";
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  TStageRec stage;
  stage.DragType = 2;
  stage.LowSpeedCd = 0.45;
  stage.CdTable.fill(0.5);
  stage.BaseCdTable.fill(0.1);
  stage.DragFileName = kFile;
  const TStageRec before = stage;

  orvane::TextReader reader(fuzz::fileText(data, size), kFile);
  if (!fuzz::succeeds([&] { orvane::ReadDragText(reader, stage); }, kFile)) {
    fuzz::require(stage == before, "a refused drag table changed the stage");
    return 0;
  }
  TStageRec tablesAside = stage;
  tablesAside.CdTable = before.CdTable;
  tablesAside.BaseCdTable = before.BaseCdTable;
  fuzz::require(tablesAside == before, "the drag reader changed more than the tables");
  fuzz::require(fuzz::allStorable(stage.CdTable) && fuzz::allStorable(stage.BaseCdTable),
                "the drag tables hold a value a project cannot store");
  // The engine's lookup over the whole range the flight may reach.
  Globals::CurrentStage = &stage;
  for (double mach = 0; mach <= 12; mach += 0.37)
    for (bool burning : {false, true})
      fuzz::require(fuzz::succeeds([&] { TCalcEngine::cd(burning, mach); }), "the drag lookup failed");
  Globals::CurrentStage = nullptr;
  return 0;
}
