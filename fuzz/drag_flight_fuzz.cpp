// A drag coefficient file chosen in the stage dialog of the example model
// rocket (its tables become the first stage's), then the flight, bounded in
// time steps.
#include "fuzz/fuzzcheck.h"
#include "fuzz/fuzzstate.h"
#include "model/dragtable.h"
#include "model/globals.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::installProject(fuzz::exampleProject("Model.OVD"));
  TStageRec& stage = *Globals::Stages[1];
  stage.DragType = 2;
  stage.DragFileName = "FUZZ.DRG";
  orvane::TextReader reader(fuzz::fileText(data, size), stage.DragFileName);
  if (!fuzz::succeeds([&] { orvane::ReadDragText(reader, stage); }, stage.DragFileName)) return 0;
  fuzz::flyBounded();
  return 0;
}
